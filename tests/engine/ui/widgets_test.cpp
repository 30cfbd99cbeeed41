/*
 * Exercises the widgets mostly as a user would: a driver presses, drags and types at screen
 * positions, and the tests compare the resulting values and the events recorded by listeners.
 * Setters are also called directly to check clamping, rounding and when no event may fire.
 * Recorded lists are compared whole, so an extra, missing or reordered event fails the test. The
 * event list and rich text parser are tested without any pointer input.
 */
#include <string>
#include <vector>

#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "engine/ui/pointer_driver.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprites.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::ui::testing {
namespace {

// The driver is built from the fixture's world, which exists first because base class members are
// constructed before those of the derived class.
class WidgetTest : public UiTest {
protected:
    InputField* Field(const char* name, Vector2 pos) {
        GameObject* obj = ImagePanel(name, pos, {300, 40})->gameObject();
        auto* field = obj->AddComponent<InputField>();
        GameObject* textObj = Panel("Text", {0, 0}, {300, 40}, obj);
        auto* text = textObj->AddComponent<Text>();
        // Lets a press on the text pass through it instead of stopping at the label.
        text->raycastTarget = false;
        field->textComponent = text;
        GameObject* hint = Panel("Placeholder", {0, 0}, {300, 40}, obj);
        field->placeholder = hint->AddComponent<Text>();
        return field;
    }
    PointerDriver driver{world};
};

TEST_F(WidgetTest, InputFieldFiresPerCharacterAndEndsOnReturn) {
    InputField* field = Field("Name", {0, 100});
    field->characterLimit = 5;
    std::vector<std::string> changes, ends;
    field->onValueChanged.AddListener([&](const std::string& t) { changes.push_back(t); });
    field->onEndEdit.AddListener([&](const std::string& t) { ends.push_back(t); });

    // The listeners are already attached, so a character accepted here would show up as an extra
    // entry in `changes`.
    driver.Type("ignored");  // nothing focused yet
    ASSERT_TRUE(driver.TypeInto(field->gameObject(), "Пётр1!"));
    EXPECT_TRUE(field->isFocused());
    // One change per character, counted in characters (not bytes), cut at the limit.
    std::vector<std::string> want{"П", "Пё", "Пёт", "Пётр", "Пётр1"};
    // The sixth character, "!", is over the limit and must not even fire an event. The five
    // accepted ones take nine bytes in UTF-8, so a limit counted in bytes would have cut the name
    // short.
    EXPECT_EQ(changes, want);
    EXPECT_EQ(field->textComponent->text, "Пётр1");
    EXPECT_FALSE(field->placeholder->gameObject()->activeSelf());

    driver.PressKey(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "Пётр");
    driver.PressKey(KeyCode::Return);
    EXPECT_FALSE(field->isFocused());
    // The edit ends once, with the text as it stood after the Backspace; the "x" typed later finds
    // no focused field.
    EXPECT_EQ(ends, std::vector<std::string>{"Пётр"});
    driver.Type("x");
    EXPECT_EQ(field->text(), "Пётр");
}

TEST_F(WidgetTest, PressingElsewhereEndsTheEditAndMovesFocus) {
    InputField* a = Field("A", {0, 100});
    InputField* b = Field("B", {0, -100});
    b->contentType = ContentType::IntegerNumber;
    int endsA = 0;
    a->onEndEdit.AddListener([&](const std::string&) { ++endsA; });
    driver.TypeInto(a->gameObject(), "hi");
    // Typing into B first presses it, and that press is what ends A's edit. B takes integers only,
    // so the "a" is dropped while the leading minus stays.
    driver.TypeInto(b->gameObject(), "-12a3");
    EXPECT_EQ(endsA, 1);
    EXPECT_FALSE(a->isFocused());
    EXPECT_EQ(b->text(), "-123");
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), b->gameObject());
    driver.ClickAt({10, 10});  // empty screen
    EXPECT_FALSE(b->isFocused());
    // The placeholder must come back even though the text is cleared by code, without an event and
    // without focus.
    b->SetTextWithoutNotify("");
    EXPECT_TRUE(b->placeholder->gameObject()->activeSelf());
}

TEST_F(WidgetTest, TogglesInAGroupKeepOneOn) {
    GameObject* groupObj = Panel("Tabs", {0, 0}, {600, 100});
    auto* group = groupObj->AddComponent<ToggleGroup>();
    std::vector<Toggle*> tabs;
    std::vector<std::string> events;
    for (int i = 0; i < 3; ++i) {
        GameObject* obj = ImagePanel("Tab", {-200.0f + 200 * i, 0}, {180, 80}, groupObj)->gameObject();
        auto* t = obj->AddComponent<Toggle>();
        GameObject* check = Panel("Check", {0, 0}, {20, 20}, obj);
        t->graphic = check->AddComponent<Image>();
        t->graphic->raycastTarget = false;
        // The state is set before the toggle joins the group and gets its listener, so the setup
        // leaves `events` empty and exactly one tab on.
        t->SetIsOnWithoutNotify(i == 0);
        t->SetGroup(group);
        // `i` is captured by value because the loop variable is gone when the listener runs;
        // `events` outlives the clicks and is shared by reference.
        t->onValueChanged.AddListener(
            [&events, i](bool on) { events.push_back(std::to_string(i) + (on ? "+" : "-")); });
        tabs.push_back(t);
    }
    driver.Click(tabs[2]->gameObject());
    // The old tab reports off before the new one reports on, and the middle tab, which did not
    // change, reports nothing.
    EXPECT_EQ(events, (std::vector<std::string>{"0-", "2+"}));
    EXPECT_TRUE(tabs[2]->isOn());
    EXPECT_FALSE(tabs[0]->graphic->gameObject()->activeSelf());
    driver.Click(tabs[2]->gameObject());  // the last one on stays on
    EXPECT_TRUE(tabs[2]->isOn());
    EXPECT_EQ(events.size(), 2u);
    // With this set, the same click that was refused above may leave the group with no tab on.
    group->allowSwitchOff = true;
    driver.Click(tabs[2]->gameObject());
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(WidgetTest, SliderClampsRoundsAndFollowsThePointer) {
    GameObject* obj = ImagePanel("Volume", {0, 0}, {400, 40})->gameObject();  // x 440..840
    auto* slider = obj->AddComponent<Slider>();
    std::vector<float> values;
    slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
    slider->SetMaxValue(10);
    slider->SetValue(25);
    EXPECT_EQ(slider->value(), 10);
    // NaN is refused and the old value kept; the list checked below shows that it fires no event
    // either.
    slider->SetValue(std::nanf(""));
    EXPECT_EQ(slider->value(), 10);
    slider->SetWholeNumbers(true);
    slider->SetValue(3.6f);
    EXPECT_EQ(slider->value(), 4);
    slider->SetValue(4.2f);  // rounds to the same value: no event
    EXPECT_EQ(values, (std::vector<float>{10, 4}));

    slider->SetWholeNumbers(false);
    slider->SetMaxValue(1);
    // Lowering the maximum to 1 leaves the old value 4 out of range, so whatever that change
    // reported is discarded before the pointer part.
    values.clear();
    driver.Press({540, 360});
    // The value is the pointer's share of the width: (540 - 440) / 400 = 0.25, and (740 - 440) /
    // 400 = 0.75 after the drag.
    EXPECT_NEAR(slider->value(), 0.25f, 1e-5f);
    driver.DragTo({740, 360}, 4);
    driver.Release();
    EXPECT_NEAR(slider->value(), 0.75f, 1e-5f);
    EXPECT_NEAR(values.back(), 0.75f, 1e-5f);
    slider->interactable = false;
    // This is the left end, so a slider that still reacted would drop to 0.
    driver.ClickAt({440, 360});
    EXPECT_NEAR(slider->value(), 0.75f, 1e-5f);
}

TEST_F(WidgetTest, ScrollbarSnapsToSteps) {
    auto* bar = ImagePanel("Bar", {0, 0}, {20, 300})->gameObject()->AddComponent<Scrollbar>();
    bar->direction = ScrollbarDirection::BottomToTop;
    bar->numberOfSteps = 5;
    bar->SetValue(0.6f);
    // Five steps give the stops 0, 0.25, 0.5, 0.75 and 1; 0.6 * 4 = 2.4 rounds to 2, which is 0.5.
    EXPECT_FLOAT_EQ(bar->value(), 0.5f);
    bar->SetValue(2);
    EXPECT_FLOAT_EQ(bar->value(), 1.0f);
    bar->SetSize(-1);
    EXPECT_FLOAT_EQ(bar->size(), 0.0f);
}

TEST_F(WidgetTest, ListenersRemovedByIdOrAll) {
    UIEvent<int> ev;
    std::vector<std::string> calls;
    ListenerId a = ev.AddListener([&](int v) { calls.push_back("a" + std::to_string(v)); });
    // Declared before the listener is added because the lambda reads the id through a reference,
    // when it runs and the id has been assigned.
    ListenerId b = 0;
    b = ev.AddListener([&](int v) {
        calls.push_back("b" + std::to_string(v));
        ev.RemoveListener(b);  // removing itself while running is safe
    });
    ev.AddListener([&](int v) { calls.push_back("c" + std::to_string(v)); });
    ev.Invoke(1);
    ev.Invoke(2);
    // Removing b in the middle of the first call must not make c miss its turn; b is gone from the
    // second call on.
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "c1", "a2", "c2"}));
    ev.RemoveListener(a);
    EXPECT_EQ(ev.listenerCount(), 1);
    ev.RemoveAllListeners();
    ev.Invoke(3);
    EXPECT_EQ(calls.size(), 5u);
}

TEST_F(WidgetTest, NativeSizeComesFromTheSpriteRegistry) {
    Image* img = ImagePanel("Icon", {0, 0}, {10, 10});
    img->sprite = "lootBox";
    EXPECT_FALSE(img->SetNativeSize());
    // Three bytes are too few for a 4x4 picture, so it is refused. Registering a size without
    // pixels, as below, is accepted.
    EXPECT_FALSE(Sprites::Register("bad", 4, 4, std::vector<uint8_t>(3)));
    ASSERT_TRUE(Sprites::Register("lootBox", 128, 96));
    EXPECT_TRUE(img->SetNativeSize());
    // The panel keeps its centre at (640, 360) and takes the sprite's 128x96 in place of 10x10.
    ExpectRect(ScreenRectOf(img->gameObject()), 640 - 64, 360 - 48, 128, 96);
    img->SetFillAmount(1.5f);
    EXPECT_EQ(img->fillAmount(), 1.0f);
    // The registry is static, so the sprite would otherwise stay registered for later tests.
    Sprites::Clear();
}

TEST(RichTextTest, ColourTagsSplitRunsAndBadTagsStayText) {
    auto runs =
        RichText::Parse("Win <color=#ff0000>100$</color> <b>now</b> <color=nope>x</color>", Color::White());
    // Stops here on a wrong count, since the checks below index the runs directly.
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].text, "Win ");
    EXPECT_EQ(runs[1].text, "100$");
    EXPECT_EQ(runs[1].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(runs[2].color, Color::White());
    EXPECT_TRUE(runs[3].bold);
    // An unknown colour leaves its opening tag as text, and the matching closing tag stays with
    // it. The run also holds the space after the bold part, as both have the same plain style.
    EXPECT_EQ(runs[4].text, " <color=nope>x</color>");
    EXPECT_EQ(RichText::Strip("<color=green>OK</color> <size=20>big</size>"), "OK big");
}

}  // namespace
}  // namespace engine::ui::testing
