#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/app/script_runner.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

using namespace engine;

namespace {
struct Fixture : ::testing::Test {
    World world;
    std::ostringstream out;
    ScriptRunner runner{world, out};
    int clicks = 0;
    std::vector<std::string> edits;
    ui::Text* label = nullptr;

    void SetUp() override {
        Input::Reset();
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<ui::Canvas>();
        ui::RectOf(canvas)->Stretch();

        GameObject* button = GameObject::Create("ButtonPlay", &canvas->transform());
        ui::RectOf(button)->Place({0.5f, 0.5f}, {0, 0}, {200, 80});
        button->AddComponent<ui::Image>();
        button->AddComponent<ui::Button>()->onClick.AddListener([this] { ++clicks; });

        GameObject* text = GameObject::Create("textMoney", &canvas->transform());
        ui::RectOf(text)->Place({0.1f, 0.9f}, {0, 0}, {200, 40});
        label = text->AddComponent<ui::Text>();
        label->raycastTarget = false;
        label->SetText("<color=#ffcc00>1500$</color>");

        GameObject* field = GameObject::Create("InputName", &canvas->transform());
        ui::RectOf(field)->Place({0.5f, 0.2f}, {0, 0}, {300, 60});
        field->AddComponent<ui::Image>();
        auto* input = field->AddComponent<ui::InputField>();
        input->onValueChanged.AddListener([this](const std::string& v) { edits.push_back(v); });
        world.Step(1.0f / 60);
    }
};
}  // namespace

TEST_F(Fixture, ClickPressesTheButtonThroughThePointer) {
    ScriptResult r = runner.RunText("click Canvas/ButtonPlay\nclick ButtonPlay\n");
    EXPECT_TRUE(r.ok) << r.failure;
    EXPECT_EQ(clicks, 2);
    GameObject::Find("ButtonPlay")->SetActive(false);
    r = runner.RunText("click ButtonPlay\n");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(clicks, 2);
}

TEST_F(Fixture, TypeFiresValueChangedPerCharacter) {
    ScriptResult r = runner.RunText("type InputName Bob\n");
    ASSERT_TRUE(r.ok) << r.failure;
    std::vector<std::string> expected = {"B", "Bo", "Bob"};
    EXPECT_EQ(edits, expected);
}

TEST_F(Fixture, ExpectationsAndPathsFailNamingWhatFailed) {
    struct Case {
        const char* script;
        bool ok;
        const char* failureMentions;
    } cases[] = {
        {"expect-text textMoney 1500$\n", true, ""},
        {"expect-text textMoney 100$\n", false, "textMoney"},
        {"expect-active Canvas/ButtonPlay 1\n", true, ""},
        {"expect-active Canvas/ButtonPlay 0\n", false, "ButtonPlay"},
        {"print Canvas/Nope\n", false, "Canvas/Nope"},
        {"click Missing\n", false, "Missing"},
        {"dance now\n", false, "unknown command: dance"},
        {"# only a comment\n\n", true, ""},
        {"frames 3\nwait 0.5\naxis Vertical 1\nkey w down\nkey w up\n", true, ""},
    };
    for (const Case& c : cases) {
        ScriptResult r = runner.RunText(c.script, "t");
        EXPECT_EQ(r.ok, c.ok) << c.script;
        EXPECT_NE(r.failure.find(c.failureMentions), std::string::npos) << r.failure;
    }
    Input::ClearAxisOverride("Vertical");
}

TEST_F(Fixture, PrintWritesOneJsonLine) {
    GameObject* cube = GameObject::Create("Crate Big");
    cube->transform().SetPosition({1, 2, 3});
    ScriptResult r = runner.RunText("print \"Crate Big\"\n");
    ASSERT_TRUE(r.ok) << r.failure;
    std::string line = out.str();
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1);
    auto j = nlohmann::json::parse(line);
    EXPECT_EQ(j["name"], "Crate Big");
    EXPECT_EQ(j["active"], true);
    EXPECT_FLOAT_EQ(j["position"][2].get<float>(), 3.0f);
}
