/*
 * Keeps the vehicle record of the chosen garage slot in a JSON file and reads it back. Awake
 * publishes the instance and, outside a replay, finishes an interrupted commit before it clears
 * leftover temporaries. The slot number is read from the store on each call, so the path follows a
 * slot change at once. A plain save writes the file directly, while a save with store writes goes
 * through vehicle_commit. During a replay saves are refused and loads give the replay's vehicle.
 */
#include "game/core/save_load_data.h"

#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/prefs/player_prefs.h"
#include "game/core/atomic_file.h"
#include "game/core/replay_run.h"

namespace game {

// Clears the shared pointer only if it still points here: when a newer instance has already run
// Awake, destroying the older one must not unpublish it.
SaveLoadData::~SaveLoadData() {
    if (current_ == this) current_ = nullptr;
}

void SaveLoadData::Awake() {
    current_ = this;
    // Leaves after current_ is set, so callers can still reach LoadData, which serves the replay's
    // vehicle.
    if (ReplayRun::active()) return;  // a replay writes nothing
    vehicle_commit::RestorePending();
    const std::filesystem::path folder = engine::Platform::persistentDataPath();
    if (int removed = AtomicFile::RemoveStaleTemporaries(folder))
        engine::Log::Info("Удалены недописанные файлы: " + std::to_string(removed) + " в " + folder.string());
}

std::filesystem::path SaveLoadData::FilepathForSlot(int slot) {
    return engine::Platform::persistentDataPath() / ("Vehicle" + std::to_string(slot) + ".json");
}

std::filesystem::path SaveLoadData::GetFilepath() const {
    return FilepathForSlot(engine::PlayerPrefs::GetInt("changePlace"));
}

bool SaveLoadData::SaveData(const SaveArrVehicle& saveArr) {
    std::filesystem::path path = GetFilepath();
    if (ReplayRun::active()) {
        engine::Log::Info("Повтор боя: машина не сохраняется");
        return false;
    }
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

bool SaveLoadData::SaveData(const SaveArrVehicle& saveArr, const StoreWrites& writes) {
    // StoreWrites tests as true only when apply is set, so an undo given alone is ignored and the
    // plain save runs.
    if (!writes) return SaveData(saveArr);
    if (ReplayRun::active()) {
        engine::Log::Info("Повтор боя: машина не сохраняется");
        return false;
    }
    return vehicle_commit::Commit(engine::PlayerPrefs::GetInt("changePlace"), saveArr, writes);
}

std::optional<SaveArrVehicle> SaveLoadData::LoadData() const {
    if (ReplayRun::active()) return ReplayRun::vehicle();
    std::filesystem::path path = GetFilepath();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    const std::string failed = "Файл машины не прочитан: " + path.string() + ": ";
    std::string why;
    // A failed read does not say why, so the branches below sort it out: text that does not parse
    // and a file above the limit count as damage, and the rest is taken as no access.
    if (auto text = AtomicFile::Read(path, SaveArrVehicle::kMaxTextBytes)) {
        auto record = SaveArrVehicle::FromJson(*text);
        if (record) return std::move(record).TakeOptional();
        why = record.error();
    } else if (std::filesystem::is_regular_file(path, ec) &&
               std::filesystem::file_size(path, ec) > SaveArrVehicle::kMaxTextBytes) {
        why = "text above " + std::to_string(SaveArrVehicle::kMaxTextBytes) + " bytes";
    } else {
        engine::Log::Warning(failed + "нет доступа");  // not damage: nothing to set aside
        return std::nullopt;
    }
    // Set aside, so the next save cannot overwrite what went wrong.
    if (auto aside = AtomicFile::MoveAside(path))
        engine::Log::Warning(failed + why + "; отложен как " + aside->filename().string());
    else
        engine::Log::Warning(failed + why + "; отложить не удалось");
    return std::nullopt;
}

}  // namespace game
