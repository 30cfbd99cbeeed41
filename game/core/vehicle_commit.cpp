/*
 * Saves a vehicle file together with the store writes that belong to it. Commit puts the store
 * change and a copy of the record into one store batch, then writes the file and deletes the copy.
 * If the file write fails, a second batch takes the store change back. RestorePending runs at
 * start, before the vehicle is loaded, and uses a copy left behind to bring the file up to date.
 */
#include "game/core/vehicle_commit.h"

#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "game/core/atomic_file.h"
#include "game/core/player_prefs_safe.h"
#include "game/core/save_load_data.h"

namespace game::vehicle_commit {

namespace {

// The record's key goes first because RestorePending looks for that key alone: a slot number left
// without it has no effect.
bool ClearPending() {
    return engine::PlayerPrefs::DeleteKey(kPendingKey) && engine::PlayerPrefs::DeleteKey(kPendingSlotKey);
}

}  // namespace

bool Commit(int slot, const SaveArrVehicle& record, const StoreWrites& writes) {
    const std::filesystem::path path = SaveLoadData::FilepathForSlot(slot);
    // The text is made before the store is touched, so a record that cannot be written changes
    // nothing.
    auto text = record.ToJson();
    if (!text) {
        engine::Log::Error("Машина не сохранена: " + path.string() + ": " + text.error());
        return false;
    }
    {
        PlayerPrefsSafe::Batch batch;
        // The chain stops at the first refusal, so batch.Commit() is reached only when each write
        // before it was accepted.
        const bool held = (!writes.apply || writes.apply()) &&
                          engine::PlayerPrefs::SetString(kPendingKey, *text) &&
                          engine::PlayerPrefs::SetInt(kPendingSlotKey, slot) && batch.Commit();
        if (!held) {
            engine::Log::Error("Машина не сохранена: хранилище не приняло изменение");
            return false;
        }
    }
    if (auto error = AtomicFile::Write(path, *text)) {
        // The file keeps the old vehicle: the store goes back to match it, in one commit.
        PlayerPrefsSafe::Batch batch;
        // The undo and the clearing share a batch: clearing alone would lose the new vehicle while
        // the store still counted it. If this batch fails, the log line adds that the change will
        // be finished at the next start.
        const bool undone = (!writes.undo || writes.undo()) && ClearPending() && batch.Commit();
        engine::Log::Error("Машина не сохранена: " + path.string() + ": " + *error +
                           (undone ? "" : "; изменение будет дописано при следующем запуске"));
        return false;
    }
    ClearPending();  // a kill before this only makes the next start write the same file again
    return true;
}

bool RestorePending() {
    if (!engine::PlayerPrefs::HasKey(kPendingKey)) return false;
    const std::string text = engine::PlayerPrefs::GetString(kPendingKey);
    const int slot = engine::PlayerPrefs::GetInt(kPendingSlotKey);
    const std::filesystem::path path = SaveLoadData::FilepathForSlot(slot);
    bool rewritten = false;
    auto record = SaveArrVehicle::FromJson(text);
    // An unreadable record is logged and then cleared below, so it does not come back at each
    // start.
    if (!record) {
        engine::Log::Warning("Отложенная машина не прочитана: " + record.error());
    } else if (AtomicFile::Read(path, SaveArrVehicle::kMaxTextBytes) != text) {
        if (auto error = AtomicFile::Write(path, text)) {
            // Kept for the next start: the store already counts this vehicle.
            engine::Log::Error("Машина не восстановлена: " + path.string() + ": " + *error);
            return false;
        }
        engine::Log::Info("Машина дописана после прерванного сохранения: " + path.string());
        rewritten = true;
    }
    // Also reached when the file already held the same text: the record is dropped and the result
    // is false, since nothing was rewritten.
    ClearPending();
    return rewritten;
}

}  // namespace game::vehicle_commit
