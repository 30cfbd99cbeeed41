/*
 * Turns a press on a play or mode button into a connection check, a scene load, the server choice
 * or a refusal. StartMode applies the guards and each mode's limits. Play goes through
 * CheckConnectedThenSave, which starts the check at the cabin and leaves the verdict to a
 * coroutine that runs kCheckSeconds later, saves the vehicle and opens the mode choice. The scene
 * modes go through LoadModeScene, which sends the vehicle to the opponents' service before leaving
 * the garage.
 */
#include "game/garage/mode_launcher.h"

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/physics.h"
#include "engine/prefs/player_prefs.h"
#include "game/core/connection_point.h"
#include "game/core/pref_keys.h"
#include "game/garage/block_fit.h"
#include "game/garage/connection_rules.h"
#include "game/garage/figures_display.h"
#include "game/garage/garage_context.h"
#include "game/menu/menu_ui.h"
#include "game/online/opponent_client_manager.h"
#include "game/services/firecasts.h"

namespace game {

namespace rules = connection_rules;

namespace {
// Russian for "the blocks are not connected".
constexpr const char* kNotConnectedLog = "Блоки не соеденены!";
}  // namespace

const char* ModeLauncher::SceneOf(Mode mode) {
    switch (mode) {
        case Mode::Map:
            return "map";
        case Mode::Derby:
            return "derby";
        case Mode::Mirror:
            return "mirror";
        case Mode::Online:
            return "netScene";
        case Mode::PlayerVersusPlayer:
            return "pvp";
        case Mode::Play:
            break;
    }
    return nullptr;
}

// Play gives -1, Map 0 and PlayerVersusPlayer 4. Reordering the Mode enum would change the meaning
// of stored values.
int ModeLauncher::TypeGameOf(Mode mode) {
    return static_cast<int>(mode) - 1;
}

// Needs a menu, which StartMode has already checked, and a scene name that is not null, so it must
// not be given SceneOf(Mode::Play).
void ModeLauncher::LoadModeScene(const char* scene) {
    MenuUI* menu = context_.menu();
    // A mode still to come says so on screen and the garage stays as it is.
    if (!engine::SceneManager::HasScene(scene)) {
        NotAvailable();
        return;
    }
    context_.Play(menu->sounds().click());
    menu->cards().ShowLoading(true);
    // Other players fight the vehicle as it leaves the garage; the upload has a connection of
    // its own and outlives the garage.
    opponents::ClientManager::Ensure().UploadIfChanged(figures_.vehicleStrength());
    engine::SceneManager::LoadScene(scene);
}

void ModeLauncher::NotAvailable() {
    MenuUI* menu = context_.menu();
    engine::Log::Info("Garage: mode not available yet");
    context_.Play(menu->sounds().error());
    menu->modes().FlashNotAvailable();
}

void ModeLauncher::StartMode(Mode mode) {
    MenuUI* menu = context_.menu();
    // A vehicle still being built is neither checked nor saved.
    if (!menu || context_.vehicle().assembling()) return;
    // Overload blocks every mode, Play included, with only the error sound as an answer.
    if (figures_.overloaded()) {
        context_.Play(menu->sounds().error());
        return;
    }
    auto refuse = [&] {
        context_.Play(menu->sounds().error());
        menu->modes().FlashLimit();
    };
    switch (mode) {
        case Mode::Play:
            context_.Play(menu->sounds().click());
            menu->cards().ShowLoading(true);
            // Returns before the verdict is known; the loading card shown above is taken down by
            // EvaluateCheck.
            CheckConnectedThenSave(true);
            break;
        case Mode::Map:
        case Mode::Derby:
        case Mode::Mirror:
            LoadModeScene(SceneOf(mode));
            break;
        case Mode::Online:
            menu->modes().ShowUpdateNotice(false);
            // The limits are inclusive: 50 blocks and 4 rocket turrets still pass. They are tested
            // first, so a vehicle over them gets the limit message even when online play is
            // unavailable.
            if (figures_.currentBlockNumber() > kOnlineMaxBlocks ||
                context_.vehicle().RocketTurrets() > kOnlineMaxRockets)
                refuse();
            else if (!serverListReady || !engine::SceneManager::HasScene(SceneOf(mode)))
                NotAvailable();
            else
                menu->modes().OpenServerChoice();
            break;
        case Mode::PlayerVersusPlayer:
            // A strength of exactly kPvpMinStrength is enough.
            if (figures_.vehicleStrength() >= kPvpMinStrength)
                LoadModeScene(SceneOf(mode));
            else
                refuse();
            break;
    }
    const int number = static_cast<int>(mode);
    engine::PlayerPrefs::SetInt(keys::typeGame, TypeGameOf(mode));
    if (Firecasts::Current()) Firecasts::Current()->LevelStart(number);
}

// Starts the check at each block the cabin's connection points hit. Points that are null or whose
// ray finds nothing are passed over. The result is not read here but from the blocks'
// checkLinkBlock marks in EvaluateCheck.
void ModeLauncher::CheckConnectedThenSave(bool openModes) {
    ConnectionPoint* cabin = context_.vehicle().Cabin();
    if (!cabin) return;
    for (engine::Transform* point : cabin->pointConnection) {
        engine::RaycastHit hit;
        if (!point || !rules::CastConnectionRay(*point, hit)) continue;
        if (ConnectionPoint* next = rules::BlockOf(hit)) CheckConnect(*next);
    }
    context_.host().StartCoroutine(EvaluateCheck(openModes));
}

engine::Routine ModeLauncher::EvaluateCheck(bool openModes) {
    // Gives the check time to reach the outer blocks; reading the marks at once could report
    // connected blocks as loose.
    co_await engine::WaitForSeconds(kCheckSeconds);
    MenuUI* menu = context_.menu();
    GarageVehicle& vehicle = context_.vehicle();
    // The menu or the vehicle may have gone during the wait, so both are looked up only after it.
    if (!vehicle.bound() || !menu) co_return;
    bool failed = false;
    const std::vector<ConnectionPoint*> blocks = vehicle.Blocks();
    // Index 0 is the cabin, where the check begins, so it needs no mark.
    for (size_t i = 1; i < blocks.size(); ++i) {
        ConnectionPoint* block = blocks[i];
        if (!block->checkLinkBlock) {
            ChangeMaterial(*block);
            failed = true;
        }
        // Marks are cleared for the next check. The loop must therefore run to its end even after
        // a failure, or a leftover mark would let a loose block pass next time; it also lets every
        // unreached block flash.
        block->checkLinkBlock = false;
    }
    if (failed) {
        engine::Log::Info(kNotConnectedLog);
        context_.Play(menu->sounds().error());
    } else {
        vehicle.SaveNow();
        // A bare cabin is saved but does not open the mode choice.
        if (openModes && vehicle.EntryCount() > 1) {
            menu->modes().OpenModeChoice();
        }
    }
    menu->cards().ShowLoading(false);
}

}  // namespace game
