#include "game/core/save_load_data.h"

#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/prefs/player_prefs.h"
#include "game/core/atomic_file.h"

SaveLoadData* SaveLoadData::SaveLoadScr = nullptr;

SaveLoadData::~SaveLoadData() {
    if (SaveLoadScr == this) SaveLoadScr = nullptr;
}

void SaveLoadData::Awake() {
    SaveLoadScr = this;
}

std::filesystem::path SaveLoadData::FilepathForSlot(int slot) {
    return engine::Platform::persistentDataPath() / ("Vehicle" + std::to_string(slot) + ".json");
}

std::filesystem::path SaveLoadData::GetFilepath() const {
    return FilepathForSlot(engine::PlayerPrefs::GetInt("changePlace"));
}

bool SaveLoadData::SaveData(const SaveArrVehicle& saveArr) {
    std::filesystem::path path = GetFilepath();
    auto text = saveArr.ToJson();
    if (!text) {
        engine::Log::Error("Машина не сохранена: " + path.string() + ": " + text.error());
        return false;
    }
    if (auto error = AtomicFile::Write(path, *text)) {
        engine::Log::Error("Машина не сохранена: " + path.string() + ": " + *error);
        return false;
    }
    return true;
}

std::optional<SaveArrVehicle> SaveLoadData::LoadData() const {
    std::filesystem::path path = GetFilepath();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    auto text = AtomicFile::Read(path, SaveArrVehicle::kMaxTextBytes);
    if (!text) {
        engine::Log::Warning("Файл машины не прочитан: " + path.string());
        return std::nullopt;
    }
    auto record = SaveArrVehicle::FromJson(*text);
    if (!record) {
        engine::Log::Warning("Файл машины не прочитан: " + path.string() + ": " + record.error());
        return std::nullopt;
    }
    return std::move(record).TakeOptional();
}
