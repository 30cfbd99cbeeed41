/*
 * Turns mouse, touch and keyboard input into events on UI objects. Each BeforeFrame call moves
 * every reported pointer, ray-tests the canvases beneath it, updates the hover chain, and then
 * presses, drags or releases; typed text goes last to the selected field. The state of a pointer
 * lives in pointers_ under its id between calls, and Sync copies its targets into the event data
 * that handlers receive. Move has to come before Press, because a press lands on whatever the last
 * hover test found.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {
namespace {

// Calls fn on every active component of obj that implements H; true when there was one.
template <class H>
bool Execute(GameObject* obj, PointerEventData& data, void (H::*fn)(PointerEventData&)) {
    if (!obj || obj->IsPendingDestroy() || !obj->activeInHierarchy()) return false;
    // Gathered before the first call, because a handler may add components and disturb the list
    // being walked.
    std::vector<H*> handlers;
    for (auto& c : obj->components())
        if (auto* h = dynamic_cast<H*>(c.get()); h && c->isActiveAndEnabled() && !c->IsPendingDestroy())
            handlers.push_back(h);
    Weak<GameObject> keep(obj);
    for (H* h : handlers) {
        if (!keep) break;  // a handler destroyed the object outright
        (h->*fn)(data);
    }
    return !handlers.empty();
}

// Finds the nearest object, starting at obj itself and climbing through its parents, that has an
// enabled H. A hit on a button's label thus reaches the button.
template <class H>
GameObject* HandlerUp(GameObject* obj) {
    for (Transform* t = obj ? &obj->transform() : nullptr; t; t = t->parent()) {
        GameObject* o = t->gameObject();
        for (auto& c : o->components())
            if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled() && !c->IsPendingDestroy()) return o;
    }
    return nullptr;
}

template <class H>
GameObject* ExecuteHierarchy(GameObject* obj, PointerEventData& data, void (H::*fn)(PointerEventData&)) {
    // The target is returned so that the caller can remember who took the event; null means nobody
    // did.
    GameObject* target = HandlerUp<H>(obj);
    if (target) Execute<H>(target, data, fn);
    return target;
}

bool IsRaycastTarget(const Graphic* g, Vector2 p) {
    if (!g->raycastTarget || !g->isActiveAndEnabled() || g->IsPendingDestroy()) return false;
    const GameObject* obj = g->gameObject();
    if (!ScreenRectOf(obj).Contains(p)) return false;
    if (!CanvasGroup::BlocksRaycastsAt(obj)) return false;
    return RectMask::PointVisible(obj, p);
}

// Walks a canvas tree top-most first: later siblings before earlier ones, children before
// their parent (they are drawn over it).
void CollectHits(GameObject* obj, Vector2 p, std::vector<GameObject*>& out) {
    // An inactive or dying object hides its whole subtree from the pointer, not just itself.
    if (!obj->activeInHierarchy() || obj->IsPendingDestroy()) return;
    const auto& children = obj->transform().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        GameObject* child = (*it)->gameObject();
        // A nested canvas is drawn with its parent canvas, in tree order.
        CollectHits(child, p, out);
    }
    for (Graphic* g : obj->GetComponents<Graphic>())
        if (IsRaycastTarget(g, p)) {
            // Listed once, however many of its graphics are hit.
            out.push_back(obj);
            break;
        }
}

std::vector<GameObject*> Ancestry(GameObject* obj) {
    std::vector<GameObject*> out;
    for (Transform* t = obj ? &obj->transform() : nullptr; t; t = t->parent()) out.push_back(t->gameObject());
    return out;
}

}  // namespace

// Creates the system on first use. The world takes ownership, and raw stays valid because moving
// the unique_ptr does not move the object.
EventSystem* EventSystem::For(World& world) {
    if (auto* es = world.GetSystem<EventSystem>()) return es;
    auto owned = std::make_unique<EventSystem>();
    EventSystem* raw = owned.get();
    world.AdoptSystem(std::move(owned));
    return raw;
}

EventSystem* EventSystem::current() {
    World* w = World::current();
    return w ? For(*w) : nullptr;
}

// Unlike current(), this does not create a system, so the result can be null even when there is a
// world.
EventSystem* EventSystem::Existing() {
    World* w = World::current();
    return w ? w->GetSystem<EventSystem>() : nullptr;
}

std::vector<GameObject*> EventSystem::RaycastAll(Vector2 p) const {
    std::vector<GameObject*> out;
    auto canvases = Canvas::AllSorted();
    // AllSorted gives drawing order, lowest first. Walking it backwards puts hits on the top
    // canvas first, which RaycastAt relies on when it takes the front one.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) CollectHits((*it)->gameObject(), p, out);
    return out;
}

GameObject* EventSystem::RaycastAt(Vector2 p) const {
    auto hits = RaycastAll(p);
    return hits.empty() ? nullptr : hits.front();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    // An id without a record counts as not over the UI.
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.overUI;
}

bool EventSystem::IsPointerOverUI() const {
    for (auto& [id, p] : pointers_)
        if (p.overUI) return true;
    return false;
}

void EventSystem::SetSelectedGameObject(GameObject* obj) {
    GameObject* old = selected_.get();
    if (old == obj) return;
    // Stored before the callbacks, so a handler that reads the selection sees the new one, and
    // selecting the same object again from inside a handler returns early.
    selected_ = obj;
    if (old && !old->IsPendingDestroy())
        for (auto& c : old->components())
            if (auto* h = dynamic_cast<IDeselectHandler*>(c.get())) h->OnDeselect();
    if (obj)
        for (auto& c : obj->components())
            if (auto* h = dynamic_cast<ISelectHandler*>(c.get())) h->OnSelect();
}

// Clears each reference to obj in the pointer records. The selection is reset directly, so the
// dying object gets no OnDeselect.
void EventSystem::OnObjectDestroyed(GameObject* obj) {
    for (auto& [id, p] : pointers_) {
        if (p.enter.get() == obj) p.enter = nullptr;
        if (p.press.get() == obj) p.press = nullptr;
        if (p.rawPress.get() == obj) p.rawPress = nullptr;
        if (p.drag.get() == obj) p.drag = nullptr;
    }
    if (selected_.get() == obj) selected_ = nullptr;
}

void EventSystem::BeforeFrame() {
    for (auto& [id, p] : pointers_) p.seen = false;
    ProcessTouches();
    ProcessMouse();
    // Touches that vanished without an Ended phase are let go.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        // A touch that ended on the previous call also arrives here once it is no longer reported.
        // It is already up, so it only gets its exit events before the record goes.
        if (it->first != kMousePointerId && !it->second.seen) {
            if (it->second.down) Release(it->second, true);
            UpdateHover(it->second, nullptr);
            it = pointers_.erase(it);
        } else {
            ++it;
        }
    }
    // Runs after the pointers, so a press that changes the focus already decides where this
    // frame's text goes.
    ProcessKeyboard();
}

// Must follow a change of targets and precede the next handler call, or handlers would read the
// old ones.
void EventSystem::Sync(PointerState& p) {
    p.data.pointerEnter = p.enter.get();
    p.data.pointerPress = p.press.get();
    p.data.rawPointerPress = p.rawPress.get();
    p.data.pointerDrag = p.drag.get();
}

void EventSystem::UpdateHover(PointerState& p, GameObject* hit) {
    GameObject* old = p.enter.get();
    if (old == hit) return;
    // Enter and exit go to the whole chain of ancestors that changed.
    auto oldChain = Ancestry(old), newChain = Ancestry(hit);
    auto inChain = [](const std::vector<GameObject*>& chain, GameObject* o) {
        return std::find(chain.begin(), chain.end(), o) != chain.end();
    };
    p.enter = hit;
    Sync(p);
    // Exits run from child to parent, enters from parent to child. Moving between two buttons in
    // one panel leaves the panel itself without either event.
    for (GameObject* o : oldChain)
        if (!inChain(newChain, o))
            Execute<IPointerExitHandler>(o, p.data, &IPointerExitHandler::OnPointerExit);
    for (auto it = newChain.rbegin(); it != newChain.rend(); ++it)
        if (!inChain(oldChain, *it))
            Execute<IPointerEnterHandler>(*it, p.data, &IPointerEnterHandler::OnPointerEnter);
}

void EventSystem::Move(PointerState& p, Vector2 position) {
    // Measured from the previous position, so it has to be taken before that is overwritten.
    p.data.delta = position - p.data.position;
    p.data.position = position;
    p.seen = true;
    GameObject* hit = RaycastAt(position);
    p.overUI = hit != nullptr;
    UpdateHover(p, hit);
}

void EventSystem::Press(PointerState& p) {
    GameObject* hit = p.enter.get();
    p.down = true;
    p.data.pressPosition = p.data.position;
    p.data.pressTime = Time::time;
    p.data.dragging = false;
    p.data.eligibleForClick = true;
    p.data.delta = Vector2(0);
    p.rawPress = hit;
    Sync(p);

    // Keyboard focus follows the press: a field takes it, anything else drops it.
    GameObject* field = HandlerUp<IDeselectHandler>(hit);
    // Pressing inside the selected object keeps the selection. Otherwise it is only cleared here;
    // selecting something new is left to the handlers.
    if (GameObject* sel = selected_.get(); sel && sel != field) SetSelectedGameObject(nullptr);

    GameObject* press =
        ExecuteHierarchy<IPointerDownHandler>(hit, p.data, &IPointerDownHandler::OnPointerDown);
    // Without a down handler the click handler takes the press.
    if (!press) press = HandlerUp<IPointerClickHandler>(hit);
    p.press = press;
    // Looked up separately from the press, so a button can hold the press while a scroll view
    // above it waits for the drag.
    p.drag = HandlerUp<IDragHandler>(hit);
    Sync(p);
}

void EventSystem::Drag(PointerState& p) {
    GameObject* drag = p.drag.get();
    if (!drag) return;
    if (!p.data.dragging) {
        Vector2 moved = p.data.position - p.data.pressPosition;
        // Compares squared lengths from the press position, so slow movement adds up over frames.
        // With a threshold of 10, a move of (6, 8) gives 100 against 100 and starts the drag.
        if (glm::dot(moved, moved) < dragThreshold * dragThreshold) return;
        p.data.dragging = true;
        Execute<IBeginDragHandler>(drag, p.data, &IBeginDragHandler::OnBeginDrag);
        // A drag taken by another object (a scroll view around a button) ends the press.
        if (GameObject* press = p.press.get(); press && press != drag) {
            Execute<IPointerUpHandler>(press, p.data, &IPointerUpHandler::OnPointerUp);
            // Clearing the press here keeps Release from sending a second pointer-up or a click.
            p.press = nullptr;
            p.rawPress = nullptr;
            p.data.eligibleForClick = false;
            Sync(p);
        }
    }
    // A pointer held still sends no drag events, while the frame that begins a drag can send both
    // begin and drag.
    if (p.data.delta != Vector2(0)) Execute<IDragHandler>(drag, p.data, &IDragHandler::OnDrag);
}

// Sends pointer-up, then click, then end of drag. A canceled release skips only the click, so
// handlers can still undo their pressed or dragging state.
void EventSystem::Release(PointerState& p, bool canceled) {
    p.down = false;
    Sync(p);
    GameObject* press = p.press.get();
    if (press) Execute<IPointerUpHandler>(press, p.data, &IPointerUpHandler::OnPointerUp);
    GameObject* clickHandler = HandlerUp<IPointerClickHandler>(p.enter.get());
    // The click needs the pressed object to be the nearest click handler under the pointer now, so
    // sliding off before letting go drops it. An object that is both pressed and dragged keeps its
    // click.
    if (!canceled && press && press == clickHandler && p.data.eligibleForClick)
        Execute<IPointerClickHandler>(press, p.data, &IPointerClickHandler::OnPointerClick);
    if (GameObject* drag = p.drag.get(); drag && p.data.dragging)
        Execute<IEndDragHandler>(drag, p.data, &IEndDragHandler::OnEndDrag);
    // Cleared only after the callbacks, which still read these targets from the event data.
    p.press = nullptr;
    p.rawPress = nullptr;
    p.drag = nullptr;
    p.data.dragging = false;
    p.data.eligibleForClick = false;
    Sync(p);
}

void EventSystem::ProcessMouse() {
    // Without a mouse (a headless run, a phone) there is nothing under it to ray-test for.
    if (!Input::mousePresent()) return;
    PointerState& p = pointers_[kMousePointerId];
    p.data.pointerId = kMousePointerId;
    // Done even when the mouse is still, so hover follows UI that moves or appears beneath it.
    Move(p, Input::mousePosition());
    bool downFlag = Input::GetMouseButtonDown(0), upFlag = Input::GetMouseButtonUp(0);
    bool held = Input::GetMouseButton(0);
    // Both edges in one frame: their order follows from where the button ended up.
    if (downFlag && upFlag) {
        // Still held means the button went up and then down again, so the old press ends before a
        // new one starts. Otherwise it was a whole click within one frame.
        if (held) {
            if (p.down) Release(p, false);
            Press(p);
        } else {
            if (!p.down) Press(p);
            Release(p, false);
        }
        return;
    }
    // Testing held as well catches a button that was already down when its press edge was missed.
    if ((downFlag || held) && !p.down)
        Press(p);
    else if (p.down && held)
        Drag(p);
    if (p.down && !held) Release(p, false);
}

void EventSystem::ProcessTouches() {
    for (const Touch& t : Input::touches()) {
        int id = t.fingerId;
        // A finger with the mouse's id would share the mouse's record, so it is skipped.
        if (id == kMousePointerId) continue;
        PointerState& p = pointers_[id];
        p.data.pointerId = id;
        bool fresh = !p.down && t.phase == TouchPhase::Began;
        // Starting from the touch's own position makes the first delta zero instead of a jump from
        // the record's old position.
        if (fresh) p.data.position = t.position;
        Move(p, t.position);
        switch (t.phase) {
            case TouchPhase::Began:
                // A finger that begins again while still down had no end reported, so its old
                // press is canceled without a click.
                if (p.down) Release(p, true);
                Press(p);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                if (!p.down)
                    Press(p);  // a touch first seen mid-way still counts as pressed
                else
                    Drag(p);
                break;
            case TouchPhase::Ended:
                if (p.down) {
                    // Delivers the last movement before letting go. This may itself start a drag,
                    // which takes the press away from a different object and so prevents its
                    // click.
                    Drag(p);
                    Release(p, false);
                }
                break;
            case TouchPhase::Canceled:
                if (p.down) Release(p, true);
                break;
        }
    }
}

void EventSystem::ProcessKeyboard() {
    auto* field = selected_ ? selected_->GetComponent<InputField>() : nullptr;
    if (!field || !field->isFocused()) return;
    if (!Input::inputString().empty()) field->TypeText(Input::inputString());
    // Typing may have ended the focus, so it is checked again before the keys. Backspace and
    // Return act after the text of the same frame.
    if (!field->isFocused()) return;
    if (Input::GetKeyDown(KeyCode::Backspace)) field->Backspace();
    if (Input::GetKeyDown(KeyCode::Return)) field->Submit();
}

}  // namespace engine::ui
