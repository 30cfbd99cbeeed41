#pragma once
// The play and mode buttons: the vehicle is checked (every block reached from the cabin) and
// saved before play, a mode's own limits are checked, and the mode's scene is started.
#include "engine/core/routine.h"

namespace game {

class FiguresDisplay;
class GarageContext;

// The mode buttons; the number is what "typeGame" stores (less one) and analytics send.
enum class Mode { Play = 0, Map = 1, Derby = 2, Mirror = 3, Online = 4, PlayerVersusPlayer = 5 };

class ModeLauncher {
public:
    static constexpr int kOnlineMaxBlocks = 50;
    static constexpr int kOnlineMaxRockets = 4;
    // Online battles are joined from the server list; without one the button says they are
    // still to come.
    static inline bool serverListReady = true;
    static constexpr int kPvpMinStrength = 300;
    static constexpr float kCheckSeconds = 1.0f;

    ModeLauncher(GarageContext& context, FiguresDisplay& figures) : context_(context), figures_(figures) {}

    void StartMode(Mode mode);
    // The scene a mode starts (null for Play); the online mode's is where its server list leads.
    static const char* SceneOf(Mode mode);
    // What "typeGame" stores for a mode.
    static int TypeGameOf(Mode mode);
    // Checks that every block is reached from the cabin; when so, saves and (openModes) shows
    // the mode choice. Unreached blocks flash red.
    void CheckConnectedThenSave(bool openModes);

private:
    void LoadModeScene(const char* scene);
    void NotAvailable();
    engine::Routine EvaluateCheck(bool openModes);

    GarageContext& context_;
    FiguresDisplay& figures_;
};

}  // namespace game
