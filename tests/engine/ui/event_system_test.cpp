/*
 * Plays pointer gestures into a small UI and checks which object reacts, in what order and how
 * often. Mouse gestures go through the PointerDriver; touches are set on Input and followed by a
 * world step, because the event system reads input while the world runs. Widgets are placed
 * relative to the centre of the canvas, pixel (640, 360) at the scale of 1 used here, while
 * pointer positions count from the bottom-left corner. Listeners write to counters and lists owned
 * by the test, which are compared after the gesture.
 */
#include "engine/ui/event_system.h"

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/pointer_driver.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::ui::testing {
namespace {

// GoogleTest builds a new fixture object for each test, so the count and the driver do not carry
// over. The driver takes the world of the base class, which is constructed before these members.
class ClickRoutingTest : public UiTest {
protected:
    PointerDriver driver{world};
    int clicks = 0;
};

TEST_F(ClickRoutingTest, ClickByPathPressesTheButton) {
    GameObject* panel = Panel("Panel", {0, 0}, {600, 400});
    MakeButton("Play", {100, 50}, {160, 60}, &clicks, panel);
    EXPECT_TRUE(driver.Click("Canvas/Panel/Play"));
    EXPECT_EQ(clicks, 1);
    // The label on the button is a raycast target too; the click bubbles to the button.
    GameObject* label = Panel("Label", {0, 0}, {160, 60}, GameObject::Find("Canvas/Panel/Play"));
    label->AddComponent<Text>()->text = "Play";
    EXPECT_TRUE(driver.Click(label));
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(driver.Click("Canvas/Panel/Missing"));
}

TEST_F(ClickRoutingTest, CoverTakesTheClick) {
    Button* button = MakeButton("Button", {0, 0}, {200, 100}, &clicks);
    int coverClicks = 0;
    MakeButton("Cover", {0, 0}, {400, 300}, &coverClicks);  // a later sibling draws on top
    // The result tells whether the driver could aim at the object, not whether the object took the
    // press: it is true here although the cover gets the click.
    EXPECT_TRUE(driver.Click(button->gameObject()));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(coverClicks, 1);

    // A plain image blocks just the same; one that is not a raycast target does not.
    GameObject::Find("Canvas/Cover")->SetActive(false);
    Image* veil = ImagePanel("Veil", {0, 0}, {400, 300});
    driver.Click(button->gameObject());
    EXPECT_EQ(clicks, 0);
    veil->raycastTarget = false;
    driver.Click(button->gameObject());
    EXPECT_EQ(clicks, 1);
    // A group that lets raycasts through also uncovers the button.
    veil->raycastTarget = true;
    // The image is a raycast target again, so it is the group alone that lets the click through.
    veil->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    driver.Click(button->gameObject());
    EXPECT_EQ(clicks, 2);
}

TEST_F(ClickRoutingTest, HigherSortOrderCanvasIsOnTop) {
    Button* low = MakeButton("Low", {0, 0}, {200, 100}, &clicks);
    GameObject* topCanvasObj = GameObject::Create("Popup");
    auto* topCanvas = topCanvasObj->AddComponent<Canvas>();
    int popupClicks = 0;
    // Centred like Low and larger, so it overlaps the point where Low is clicked.
    MakeButton("Ok", {0, 0}, {300, 200}, &popupClicks, topCanvasObj);
    // The popup canvas was created later but sorts below: the first canvas wins.
    topCanvas->sortOrder = -1;
    driver.Click(low->gameObject());
    EXPECT_EQ(clicks, 1);
    // The new order counts from the next click on. The popup takes that one, so the first count
    // stays at 1.
    topCanvas->sortOrder = 5;
    driver.Click(low->gameObject());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(popupClicks, 1);
}

TEST_F(ClickRoutingTest, InactiveOrLockedButtonsDoNothing) {
    Button* button = MakeButton("Button", {0, 0}, {200, 100}, &clicks);
    button->gameObject()->SetActive(false);
    EXPECT_FALSE(driver.Click(button->gameObject()));
    // Click refuses an inactive object, so a raw position is needed to check that nothing at the
    // button's old place reacts.
    driver.ClickAt({640, 360});  // where it would be
    EXPECT_EQ(clicks, 0);

    button->gameObject()->SetActive(true);
    button->interactable = false;
    // Locked differs from inactive: the button can still be aimed at, hence true, but it neither
    // goes down nor calls its listeners.
    EXPECT_TRUE(driver.Click(button->gameObject()));
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->pressed());

    button->interactable = true;
    // The group sits on the canvas and locks the button below it, although the button's own flag
    // is on again. Both have to allow the click.
    auto* group = canvasObj->AddComponent<CanvasGroup>();
    group->interactable = false;
    driver.Click(button->gameObject());
    EXPECT_EQ(clicks, 0);
    group->interactable = true;
    driver.Click(button->gameObject());
    EXPECT_EQ(clicks, 1);
}

TEST_F(ClickRoutingTest, ReleaseElsewhereOrDragAwayIsNoClick) {
    Button* button = MakeButton("Button", {0, 0}, {200, 100}, &clicks);
    driver.Press({640, 360});
    EXPECT_TRUE(button->pressed());
    // The button spans x 540 to 740 and y 310 to 410, so the pointer lifts well outside it.
    driver.DragTo({100, 100});
    driver.Release();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->pressed());

    // Inside a scroll view a drag goes to the view and the button lets go.
    GameObject* view = ImagePanel("View", {0, 0}, {400, 300})->gameObject();
    view->AddComponent<RectMask>();
    // Content 900 high in a view of 300 leaves 600 units to scroll.
    GameObject* content = Panel("Content", {0, 0}, {400, 900}, view);
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = content->GetComponent<RectTransform>();
    scroll->horizontal = false;
    // Passing false keeps the button's local placement instead of its place in the world, so it
    // sits at the centre of the content, still under (640, 360).
    button->transform()->SetParent(&content->transform(), false);
    // Runs a frame with the new hierarchy before the starting offset is read, as the check below
    // is relative to it.
    world.RunFrames(1);
    float before = content->GetComponent<RectTransform>()->anchoredPosition.y;
    driver.Press({640, 360});
    driver.DragTo({640, 420}, 6);
    // The pointer is still down here: the button gives up its press during the drag, not at the
    // release.
    EXPECT_FALSE(button->pressed());
    EXPECT_TRUE(scroll->dragging());
    driver.Release();
    EXPECT_EQ(clicks, 0);
    // All 60 pixels count, with nothing taken off for the drag threshold; at scale 1 a pixel is a
    // unit.
    EXPECT_NEAR(content->GetComponent<RectTransform>()->anchoredPosition.y, before + 60, 1e-3f);
    // A small wobble under the drag threshold still clicks.
    driver.Press({640, 400});
    driver.DragTo({643, 402}, 2);
    driver.Release();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ClickRoutingTest, MaskHidesChildrenScrolledOutOfView) {
    GameObject* view = ImagePanel("View", {0, 0}, {400, 100})->gameObject();
    // Turned off so that the view's own image cannot be what takes a click.
    view->GetComponent<Image>()->raycastTarget = false;
    view->AddComponent<RectMask>();
    // Its centre lands at y = 360 - 200 = 160, while the view spans 310 to 410. The mask has to
    // shut out raycasts there, or the button would count a click.
    Button* below = MakeButton("Below", {0, -200}, {100, 50}, &clicks, view);
    EXPECT_TRUE(driver.Click(below->gameObject()));
    EXPECT_EQ(clicks, 0);
}

TEST_F(ClickRoutingTest, EventTriggerGetsTheWholeGesture) {
    GameObject* pad = ImagePanel("Pad", {0, 0}, {300, 300})->gameObject();
    auto* trigger = pad->AddComponent<EventTrigger>();
    std::vector<std::string> seen;
    Vector2 lastDragPos{0}, pressPos{0};
    auto record = [&](EventTriggerType type, const char* name) {
        // name and type are captured by value, because they are parameters of a call that is over
        // when the events arrive; the rest refers to locals of the test.
        trigger->AddListener(type, [&, name, type](PointerEventData& d) {
            seen.push_back(name);
            if (type == EventTriggerType::Drag) lastDragPos = d.position;
            // Each recorded event overwrites this, so the value checked at the end comes from the
            // exit, after the release: the press position is still carried then.
            pressPos = d.pressPosition;
        });
    };
    record(EventTriggerType::PointerEnter, "enter");
    record(EventTriggerType::PointerDown, "down");
    record(EventTriggerType::BeginDrag, "begin");
    record(EventTriggerType::Drag, "drag");
    record(EventTriggerType::PointerUp, "up");
    record(EventTriggerType::EndDrag, "end");
    record(EventTriggerType::PointerClick, "click");
    record(EventTriggerType::PointerExit, "exit");

    driver.Press({640, 360});
    // Three steps give three drag events, with begin ahead of the first. The end point is still
    // over the pad, which reaches x = 790.
    driver.DragTo({700, 360}, 3);
    driver.Release();
    driver.MoveTo({10, 10});
    // The drag stays with the pad, so lifting over it still counts as a click on it.
    std::vector<std::string> want{"enter", "down", "begin", "drag", "drag",
                                  "drag",  "up",   "click", "end",  "exit"};
    EXPECT_EQ(seen, want);
    EXPECT_EQ(lastDragPos, Vector2(700, 360));
    EXPECT_EQ(pressPos, Vector2(640, 360));
}

TEST_F(ClickRoutingTest, PointerOverUiFollowsMouseAndTouches) {
    // The centre is at 640 - 540 = 100 with a half width of 100, so the strip covers x 0 to 200.
    ImagePanel("Hud", {-540, 0}, {200, 720});  // a strip at the left edge
    EventSystem* es = EventSystem::current();
    driver.MoveTo({50, 300});
    EXPECT_TRUE(es->IsPointerOverGameObject());
    driver.MoveTo({900, 300});
    EXPECT_FALSE(es->IsPointerOverGameObject());
    EXPECT_FALSE(es->IsPointerOverUI());

    // The finger's id is 3 though it is first in the list, so the query below has to go by id and
    // not by position.
    Input::SetTouches({Touch{3, {60, 200}, {0, 0}, TouchPhase::Began}});
    world.Step(1.0f / 60);
    EXPECT_TRUE(es->IsPointerOverGameObject(3));
    EXPECT_TRUE(es->IsPointerOverUI());
    // Without an argument the question is about the mouse, still at (900, 300) and off the strip,
    // whereas IsPointerOverUI also counts touches.
    EXPECT_FALSE(es->IsPointerOverGameObject());
    Input::SetTouches({});
    world.Step(1.0f / 60);
    EXPECT_FALSE(es->IsPointerOverUI());
}

// A headless run has no mouse: a panel under where one would rest is not entered until a
// mouse is fed.
TEST_F(ClickRoutingTest, NoMouseNoHoverUntilOneIsFed) {
    // Spans pixels 0 to 200 both ways, so a pointer that defaulted to (0, 0) would be on it.
    GameObject* corner = ImagePanel("Corner", {-540, -260}, {200, 200})->gameObject();
    auto* trigger = corner->AddComponent<EventTrigger>();
    int entered = 0;
    trigger->AddListener(EventTriggerType::PointerEnter, [&](PointerEventData&) { ++entered; });
    EventSystem* es = EventSystem::current();
    world.RunFrames(2);
    EXPECT_FALSE(Input::mousePresent());
    EXPECT_EQ(entered, 0);
    EXPECT_FALSE(es->IsPointerOverGameObject());
    driver.MoveTo({20, 20});
    EXPECT_TRUE(Input::mousePresent());
    EXPECT_EQ(entered, 1);
    EXPECT_TRUE(es->IsPointerOverGameObject());
}

TEST_F(ClickRoutingTest, TouchTapClicksAndTwoFingersAreSeparate) {
    Button* left = MakeButton("Left", {-300, 0}, {200, 200}, &clicks);
    int rightClicks = 0;
    MakeButton("Right", {300, 0}, {200, 200}, &rightClicks);
    // Left is centred on x = 340 and Right on x = 940, so each finger lands on its own button.
    Input::SetTouches(
        {Touch{0, {340, 360}, {0, 0}, TouchPhase::Began}, Touch{1, {940, 360}, {0, 0}, TouchPhase::Began}});
    world.Step(1.0f / 60);
    EXPECT_TRUE(left->pressed());
    // Finger 0 lifts; finger 1 slides off its button before lifting.
    Input::SetTouches({Touch{0, {340, 360}, {0, 0}, TouchPhase::Ended},
                       Touch{1, {1200, 100}, {260, -260}, TouchPhase::Moved}});
    world.Step(1.0f / 60);
    // A finger is listed as Ended for one step and then left out, as finger 0 is here. Finger 1
    // lifts at x = 1200, beyond Right's edge at 1040.
    Input::SetTouches({Touch{1, {1200, 100}, {0, 0}, TouchPhase::Ended}});
    world.Step(1.0f / 60);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(rightClicks, 0);
}

TEST_F(ClickRoutingTest, ListenerMayDestroyItsButton) {
    Button* button = MakeButton("Close", {0, 0}, {100, 100}, nullptr);
    GameObject* obj = button->gameObject();
    // Added before the counting listener, and the order matters: the count of 1 shows that the
    // remaining listeners are still called after one has destroyed the button's object.
    button->onClick.AddListener([obj] { engine::Destroy(obj); });
    button->onClick.AddListener([this] { ++clicks; });
    EXPECT_TRUE(driver.Click(obj));
    EXPECT_EQ(clicks, 1);
    // By the time Click has returned, the object can no longer be found by path.
    EXPECT_EQ(GameObject::Find("Canvas/Close"), nullptr);
    driver.ClickAt({640, 360});  // nothing left there
    EXPECT_EQ(clicks, 1);
}

TEST_F(ClickRoutingTest, ClickMayCreateTheFirstSoundOfTheWorld) {
    // The click runs inside the event system's frame callback; the audio system it brings
    // into being joins the world's list of systems right then.
    AudioSource* made = nullptr;
    Button* button = MakeButton("Sound", {0, 0}, {100, 100}, nullptr);
    button->onClick.AddListener([&] {
        made = GameObject::Create("Click")->AddComponent<AudioSource>();
        made->clip = AudioClip::Create("click", 0.1f);
        made->Play();
    });
    driver.Click(button->gameObject());
    // The pointer is set inside the listener and used below, so the test stops here if the click
    // never reached the button.
    ASSERT_NE(made, nullptr);
    // Runs well past the clip's 0.1 seconds, so the source should have finished if the audio
    // system that joined in mid-frame is being updated.
    world.RunSeconds(0.3f);
    EXPECT_FALSE(made->isPlaying());
}

}  // namespace
}  // namespace engine::ui::testing
