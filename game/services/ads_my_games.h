#pragma once
// The banner for another of the maker's games. It is never shown on the first garage start
// nor on the three after it; closing it skips five starts; a clicked campaign is not shown
// again until the web service names a new one. The promoted game comes as a store identifier,
// checked as one, and opens only as the store-page setting followed by that identifier —
// never as an address taken from the answer.
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
}
}  // namespace engine

namespace game {

class AdsMyGames : public engine::Component {
public:
    static constexpr float kDelaySeconds = 3.0f;
    static constexpr const char* kBannerSprite = "AdsBanerServer";
    static constexpr int kMaxBannerSide = 4096;

    engine::Weak<engine::GameObject> PanelBaner;
    engine::Weak<engine::ui::Image> imageBanerAds;
    int closeAds = 5;
    bool loadLocal = false;
    bool isDebug = false;
    int tempClose = 0;
    int numberAdsServer = 0;
    int numberLine = 0;
    std::string comGame;      // this game's identifier, sent with a click
    std::string urlGames;     // the promoted game's store identifier
    int requests = 0;         // for tests: requests sent to the web service
    bool bannerDone = false;  // the banner's routine has ended, shown or not

    void ButtonAds();
    void ButtonClose();
    // A store identifier such as com.maker.racer: dotted words of letters, digits and "_".
    static bool IsGameIdentifier(const std::string& text);

    void Inspect(engine::Inspector& out) const override;
    std::string TypeName() const override { return "AdsMyGames"; }

protected:
    void Start() override;

private:
    engine::Routine ShowBanner();
    engine::Routine ReportClick();
};

}  // namespace game
