#include "engine/core/log.h"
#include "game/main/frontend_factory.h"

namespace game {

// Built only without the client library: the game runs headless and says why.
std::unique_ptr<engine::Frontend> MakeFrontend(const engine::FrontendOptions&) {
    return nullptr;
}

engine::RunSummary RunWithWindow(engine::World&, engine::Frontend&, const engine::LoopLimits&) {
    return {};
}

std::unique_ptr<engine::IconRenderer> MakeIconRenderer() {
    return nullptr;
}

std::shared_ptr<engine::AudioBackend> MakeAudioBackend() {
    return nullptr;
}

int TakeScreenshot(engine::World&, const std::string& path, int, int, int, float,
                   const std::function<void()>&) {
    engine::Log::Error("screenshot " + path + ": this build has no renderer");
    return 1;
}

}  // namespace game
