// The garage and the battle HUD played by touch on four phone and desktop screens: what
// shows together lies on the screen, keeps clear of each other, and every press target is
// at least 7 mm across on a 400-dpi phone (110 px of a 1080-pixel-high screen, scaled by
// the screen's height).
#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/ui/selectable.h"
#include "game/garage/button_block.h"
#include "game/modes/ui_element.h"
#include "game/vehicle/button_input.h"
#include "tests/game/garage/garage_fixture.h"

using engine::Rect;
using engine::Vector2;

namespace {

constexpr float kTargetPixelsAt1080 = 110;
constexpr float kSlack = 0.5f;  // touching edges are no overlap

bool Overlap(const Rect& a, const Rect& b) {
    return a.x + kSlack < b.x + b.width && b.x + kSlack < a.x + a.width && a.y + kSlack < b.y + b.height &&
           b.y + kSlack < a.y + a.height;
}
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x + kSlack >= outer.x && inner.y + kSlack >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width + kSlack &&
           inner.y + inner.height <= outer.y + outer.height + kSlack;
}
bool IsAncestor(const engine::GameObject* a, const engine::GameObject* b) {
    for (const engine::Transform* t = b->transform().parent(); t; t = t->parent())
        if (t->gameObject() == a) return true;
    return false;
}
std::string PathOf(const engine::GameObject* obj) {
    std::string path = obj->name();
    for (const engine::Transform* t = obj->transform().parent(); t; t = t->parent())
        path = t->gameObject()->name() + "/" + path;
    return path;
}

// Something a finger presses: a button, toggle or slider, a palette button, a pedal.
bool IsTouchTarget(const engine::GameObject* obj) {
    if (auto* s = obj->GetComponent<engine::ui::Selectable>()) return s->IsInteractable();
    return obj->GetComponent<ButtonBlock>() || obj->GetComponent<ButtonInput>();
}

void CollectTargets(engine::GameObject* obj, std::vector<engine::GameObject*>& out) {
    if (!obj->activeInHierarchy()) return;
    if (IsTouchTarget(obj)) out.push_back(obj);
    for (engine::Transform* child : obj->transform().children()) CollectTargets(child->gameObject(), out);
}

struct ScreenCase {
    int width, height;
};
const ScreenCase kScreens[] = {{2340, 1080}, {1920, 1080}, {1600, 720}, {1280, 720}};

class TouchLayoutTest : public GarageFixture, public ::testing::WithParamInterface<ScreenCase> {
protected:
    void SetUp() override {
        GarageFixture::SetUp();
        engine::PlatformOptions options = engine::Platform::options();
        options.touch = true;
        engine::Platform::Configure(options);
        engine::Screen::SetSize(GetParam().width, GetParam().height);
    }

    float MinTarget() const { return kTargetPixelsAt1080 * static_cast<float>(GetParam().height) / 1080.0f; }
    Rect ScreenRect() const {
        return {0, 0, static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)};
    }
    Rect RectOf(const std::string& path) {
        engine::GameObject* obj = Find(path);
        EXPECT_TRUE(obj) << path;
        return engine::ui::ScreenRectOf(obj);
    }

    // What shows at once: each group lies on the screen, no two groups overlap, and every
    // press target inside them is big enough and clear of the others.
    void CheckTogether(const std::string& state, const std::vector<std::string>& groups) {
        SCOPED_TRACE(state);
        std::vector<engine::GameObject*> shown;
        for (const std::string& path : groups) {
            engine::GameObject* obj = Find(path);
            ASSERT_TRUE(obj) << path;
            EXPECT_TRUE(obj->activeInHierarchy()) << path << " is hidden";
            if (obj->activeInHierarchy()) shown.push_back(obj);
        }
        for (size_t i = 0; i < shown.size(); ++i) {
            const Rect r = engine::ui::ScreenRectOf(shown[i]);
            EXPECT_TRUE(Inside(r, ScreenRect())) << PathOf(shown[i]);
            for (size_t j = i + 1; j < shown.size(); ++j)
                EXPECT_FALSE(Overlap(r, engine::ui::ScreenRectOf(shown[j])))
                    << PathOf(shown[i]) << " and " << PathOf(shown[j]);
        }
        std::vector<engine::GameObject*> targets;
        for (engine::GameObject* obj : shown) CollectTargets(obj, targets);
        for (size_t i = 0; i < targets.size(); ++i) {
            const Rect r = engine::ui::ScreenRectOf(targets[i]);
            smallest = std::min({smallest, r.width, r.height});
            EXPECT_TRUE(Inside(r, ScreenRect())) << PathOf(targets[i]);
            EXPECT_GE(std::min(r.width, r.height) + kSlack, MinTarget())
                << PathOf(targets[i]) << " is " << r.width << " x " << r.height << " px";
            for (size_t j = i + 1; j < targets.size(); ++j) {
                if (IsAncestor(targets[i], targets[j]) || IsAncestor(targets[j], targets[i])) continue;
                EXPECT_FALSE(Overlap(r, engine::ui::ScreenRectOf(targets[j])))
                    << PathOf(targets[i]) << " and " << PathOf(targets[j]);
            }
        }
    }

    // Everything of the garage that stays on screen while building.
    std::vector<std::string> GarageBase() {
        std::vector<std::string> out;
        for (engine::Transform* child : Find("Canvas")->transform().children()) {
            engine::GameObject* obj = child->gameObject();
            const std::string& name = obj->name();
            if (!obj->activeSelf()) continue;
            // The camera pad under everything, an empty test line and warnings that are
            // only seen for a moment.
            if (name == "RotationJoystick" || name == "TextTest" || name == "textMaxBlock" ||
                name == "textNoVideo")
                continue;
            out.push_back("Canvas/" + name);
        }
        return out;
    }

    float smallest = 1e9f;
};

TEST_P(TouchLayoutTest, GaragePanelsFitTheScreenAndKeepTheirTargetsBigAndApart) {
    Named();
    engine::PlayerPrefs::SetInt("acceptedAds", 1);  // the consent card is checked on its own below
    engine::PlayerPrefs::SetInt("acceptedGDPR", 1);
    engine::PlayerPrefs::SetInt("userConsent", 1);
    StartGarage();
    const std::vector<std::string> base = GarageBase();

    // Building: the shop of a block and the turning buttons of the held one.
    build().SelectBlock(nullptr, "Turret_machine", "BlockIcon/Turret_machine");
    Find("PanelRotationBlock")->SetActive(true);
    world->Step(1.0f / 60);
    std::vector<std::string> building = base;
    building.push_back("Canvas/PanelBuyBlock");
    building.push_back("Canvas/PanelRotationBlock");
    CheckTogether("building", building);
    // Every tab's palette keeps clear of the tabs and the play buttons.
    for (int kind = 0; kind < kBlockTypeCount; ++kind) {
        if (static_cast<BlockType>(kind) == BlockType::Cabina) continue;
        build().ChooseTab(static_cast<BlockType>(kind));
        world->Step(1.0f / 60);
        CheckTogether("tab " + std::to_string(kind), base);
    }
    Find("PanelRotationBlock")->SetActive(false);
    Find("PanelBuyBlock")->SetActive(false);

    // The mode choice opens over the garage in place of the play button.
    ASSERT_TRUE(driver->Click("ButtonPlay"));
    world->RunSeconds(1.5f);  // the vehicle is checked and saved first
    ASSERT_TRUE(Active("PanelSelectTypeGame"));
    std::vector<std::string> modes;
    for (const std::string& path : base)
        if (path != "Canvas/ButtonPlay") modes.push_back(path);
    modes.push_back("Canvas/PanelSelectTypeGame");
    CheckTogether("modes", modes);
    // The server list over the mode choice, a server chosen: its buttons and the connect button.
    ASSERT_TRUE(driver->Click("ButtonOnline"));
    world->Step(1.0f / 60);
    ASSERT_TRUE(driver->Click("ButtonServer0"));
    world->Step(1.0f / 60);
    ASSERT_TRUE(Active("ButtonConnect"));
    CheckTogether("servers", {"Canvas/PanelSelectServer"});
    ASSERT_TRUE(driver->Click("ButtonBackServer"));
    ASSERT_TRUE(driver->Click("ButtonBack"));
    ASSERT_TRUE(Active("ButtonPlay"));

    // Panels that open over the garage, each with the garage around it. The progression
    // panels open from their buttons in the top bar; the name panel, the gift row and the
    // consent and rating cards come one at a time through the prompt queue. Each panel is
    // checked in its fullest state (every claim button, both consent forms). The top bar stays
    // pressable under a card and the daily tasks also open by themselves on a new day, so a card
    // and a progression panel, or two progression panels, can still show one over the other in
    // the free area: that stacking is not checked here. The options window is modal (below).
    struct PanelCase {
        const char* panel;
        std::vector<const char*> shown;   // parts hidden until a state shows them
        std::vector<const char*> hidden;  // parts another state of the panel shows instead
    };
    const PanelCase panels[] = {
        {"PanelAddSpaceBlock", {}, {}},
        {"PanelPlayerInfo", {}, {}},
        {"PanelGarage", {}, {}},
        {"PanelDailyTasks",
         {"TaskList/DailyTask_0/ButtonGetRevard", "TaskList/DailyTask_1/ButtonGetRevard",
          "TaskList/DailyTask_2/ButtonGetRevard", "ButtonGetRevard"},
         {}},
        {"PanelLootBox", {}, {}},
        {"PanelLootBox", {"ScrollView", "ButtonGetLoot"}, {"ButtonOpenBox", "IconBox"}},
        {"PanelRewardEveryDay", {}, {}},
        {"PanelInputNamePlayer", {}, {}},
        {"PanelPrivacyPolicy", {"FormAds"}, {"FormGDPR"}},
        {"PanelPrivacyPolicy", {"FormGDPR"}, {"FormAds"}},
        {"PanelRateUs", {}, {}},
    };
    for (const PanelCase& c : panels) {
        engine::GameObject* obj = Find(std::string("Canvas/") + c.panel);
        ASSERT_TRUE(obj) << c.panel;
        obj->SetActive(true);
        for (const char* part : c.shown) Find(std::string("Canvas/") + c.panel + "/" + part)->SetActive(true);
        for (const char* part : c.hidden)
            Find(std::string("Canvas/") + c.panel + "/" + part)->SetActive(false);
        world->Step(1.0f / 60);
        std::vector<std::string> together = base;
        together.push_back(PathOf(obj));
        CheckTogether(c.panel, together);
        obj->SetActive(false);
    }
    // The options window is modal: its shade covers the garage and takes every press under it.
    Find("Canvas/PanelOptions")->SetActive(true);
    world->Step(1.0f / 60);
    CheckTogether("options", {"Canvas/PanelOptions/WindowOptions"});
    Find("Canvas/PanelOptions")->SetActive(false);

    std::printf("smallest garage target at %dx%d: %.0f px (needed %.0f)\n", GetParam().width,
                GetParam().height, smallest, MinTarget());
}

TEST_P(TouchLayoutTest, BattleHudFitsTheScreenAndKeepsItsTargetsBigAndApart) {
    Named();
    StartGarage();  // the first start writes the starter vehicle the derby builds
    driver.reset();
    world.reset();
    world = std::make_unique<engine::World>();
    RegisterGameScenes();
    world->LoadSceneNow("derby");
    world->RunSeconds(2);  // the radar sets its view once the vehicle stands
    UIelement* hud = UIelement::OfMainCamera();
    ASSERT_TRUE(hud);
    const std::string canvas = PathOf(hud->Canvas());
    Find(canvas + "/PanelButtonControl/ButtonNitro")->SetActive(true);
    engine::GameObject* switches = Find(canvas + "/PanelActiveGun");
    switches->SetActive(true);
    for (engine::Transform* child : switches->transform().children()) child->gameObject()->SetActive(true);
    world->Step(1.0f / 60);

    // The radar is a camera's viewport, a fraction of the screen.
    engine::GameObject* radarCamera = world->FindObject("Radar/RadarCamera", true);
    ASSERT_TRUE(radarCamera);
    const Rect view = radarCamera->GetComponent<engine::Camera>()->rect;
    const Rect radar{view.x * ScreenRect().width, view.y * ScreenRect().height,
                     view.width * ScreenRect().width, view.height * ScreenRect().height};
    EXPECT_TRUE(Inside(radar, ScreenRect()));

    const std::vector<std::string> driving = {canvas + "/PanelButtonControl/ButtonLeft",
                                              canvas + "/PanelButtonControl/ButtonRight",
                                              canvas + "/PanelButtonControl/ButtonBreak",
                                              canvas + "/PanelButtonControl/ButtonGas",
                                              canvas + "/PanelButtonControl/ButtonNitro",
                                              canvas + "/StripHP",
                                              canvas + "/StripEnergy",
                                              canvas + "/TextRecovery",
                                              canvas + "/TextSpeed",
                                              canvas + "/ButtonVehicleResp",
                                              canvas + "/ButtonMenu",
                                              canvas + "/ButtonAutoFire",
                                              canvas + "/PanelActiveGun",
                                              canvas + "/buttonOnAI",
                                              canvas + "/ButtonPostEffect"};
    CheckTogether("driving", driving);
    for (const std::string& path : driving)
        EXPECT_FALSE(Overlap(radar, RectOf(path))) << "radar and " << path;

    // The pause menu over the battle.
    hud->TogglePauseMenu();
    world->Step(1.0f / 60);
    std::vector<std::string> paused = driving;
    paused.push_back(canvas + "/PanelMenu");
    CheckTogether("paused", paused);
    hud->TogglePauseMenu();

    // The result with its payout and the way back.
    switches->SetActive(false);
    for (const char* shown : {"/PanelDestroyEnemy", "/PanelDestroyEnemy/PanelMoney",
                              "/PanelDestroyEnemy/PanelMoney/Button2xMoney", "/ButtonExit"})
        Find(canvas + shown)->SetActive(true);
    world->Step(1.0f / 60);
    std::vector<std::string> result = driving;
    std::erase(result, canvas + "/PanelActiveGun");
    result.push_back(canvas + "/PanelDestroyEnemy");
    result.push_back(canvas + "/ButtonExit");
    CheckTogether("result", result);
    for (const std::string& path : result) EXPECT_FALSE(Overlap(radar, RectOf(path))) << "radar and " << path;
    std::printf("smallest HUD target at %dx%d: %.0f px (needed %.0f)\n", GetParam().width, GetParam().height,
                smallest, MinTarget());
}

INSTANTIATE_TEST_SUITE_P(Screens, TouchLayoutTest, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
