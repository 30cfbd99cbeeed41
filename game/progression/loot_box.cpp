/*
 * Opens loot boxes: a strip of prizes is built, scrolls to its stop item, and that item is paid.
 * The phase steers it all: OpenPanel sets Ready, OpenLootBox sets Opening, the CreateLootContent
 * coroutine fills the strip and sets Scrolling, Update drives ScrollLoot until Stopped, and
 * GetLoot pays and goes back to Ready or Closed. The prize data, the scroll positions and the
 * strip's children share one index, so item i has to be the same item in all three.
 */
#include "game/progression/loot_box.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/text.h"
#include "game/core/player_prefs_safe.h"
#include "game/core/pref_keys.h"
#include "game/core/prize_ledger.h"
#include "game/garage/build_vehicle.h"
#include "game/garage/button_block.h"
#include "game/menu/menu_ui.h"
#include "game/services/firecasts.h"

namespace game {

using engine::GameObject;

namespace {

void Show(const LootBox::ObjectRef& obj, bool active) {
    if (GameObject* o = obj.get()) o->SetActive(active);
}

void SetText(const LootBox::TextRef& text, const std::string& value) {
    if (engine::ui::Text* t = text.get()) t->text = value;
}

}  // namespace

// Clears the shared pointer only while it still names this object; a later LootBox may have
// replaced it in Awake.
LootBox::~LootBox() {
    if (current_ == this) current_ = nullptr;
}

void LootBox::Awake() {
    current_ = this;
    // The layout's size is saved before a strip is built, because CreateLootBox widens the strip
    // and ClearStrip has to restore it.
    if (engine::ui::RectTransform* strip = ContentLoot.get()) startSize_ = strip->sizeDelta;
    CheckLootBox();
}

// The clips belong to the menu but play on this object's own source; without a menu, a source or a
// clip there is no sound.
void LootBox::Play(bool openSound) const {
    MenuUI* menu = MenuUI::Current();
    auto* source = GetComponent<engine::AudioSource>();
    if (!menu || !source) return;
    const engine::AudioClipPtr& clip = openSound ? menu->sounds().openBox() : menu->sounds().click();
    if (clip) source->PlayOneShot(clip);
}

void LootBox::PlayClick() const {
    Play(false);
}

void LootBox::ShowCount(int count) {
    SetText(TextButtonLootBox, std::to_string(count));
    SetText(TextNumLootBox, std::to_string(count));
}

// May run in the middle of an opening, since the daily tasks panel calls it after paying a box.
// With 3 boxes stored and one scrolling, it shows 2.
void LootBox::CheckLootBox() {
    const int boxes = PlayerPrefsSafe::GetInt(keys::lb);
    if (boxes <= 0) {
        Show(ButtonLootBox, false);
        return;
    }
    Show(ButtonLootBox, true);
    // A box being opened is still in the store until its prize is taken.
    ShowCount(phase_ == Phase::Opening || phase_ == Phase::Scrolling || phase_ == Phase::Stopped ? boxes - 1
                                                                                                 : boxes);
}

void LootBox::OpenPanel() {
    // While a box is being opened or its prize waits, the phase must not fall back to Ready, or a
    // second box could be opened before the first is paid.
    if (phase_ == Phase::Opening || phase_ == Phase::Scrolling || phase_ == Phase::Stopped) return;
    PlayClick();
    Show(PanelLootBox, true);
    Show(ButtonOpenBox, true);
    Show(IconBox, true);
    Show(ButtonClose, true);
    Show(ButtonGetLoot, false);
    Show(ScrollView, false);
    ShowCount(PlayerPrefsSafe::GetInt(keys::lb));
    phase_ = Phase::Ready;
}

void LootBox::ClosePanel() {
    // Closing is held back in the same phases: GetLoot pays only in Stopped, so closing then would
    // lose the prize on show.
    if (phase_ == Phase::Opening || phase_ == Phase::Scrolling || phase_ == Phase::Stopped) return;
    PlayClick();
    Show(PanelLootBox, false);
    phase_ = Phase::Closed;
}

void LootBox::OpenLootBox() {
    Play(true);
    if (phase_ != Phase::Ready) return;  // a second press while a box opens opens nothing
    const int boxes = PlayerPrefsSafe::GetInt(keys::lb);
    if (boxes <= 0) return;
    if (engine::ui::Animator* anim = IconBoxAnimator.get()) anim->Play("ImageLootBox");
    // Leaves Ready before the coroutine's waits, so a press during them fails the phase test
    // above.
    phase_ = Phase::Opening;
    if (Firecasts::Current()) Firecasts::Current()->OpenLootBox();
    StartCoroutine(CreateLootContent());
    Show(ButtonOpenBox, false);
    Show(ButtonGetLoot, false);
    Show(ButtonClose, false);
    // Shown as spent; stored as spent when its prize is credited.
    SetText(TextNumLootBox, std::to_string(boxes - 1));
}

void LootBox::ClearStrip() {
    listLootData_.clear();
    listScrollChange_.clear();
    engine::ui::RectTransform* strip = ContentLoot.get();
    if (!strip) return;
    // Works on a copy of the child list, as destroying children may change the original. Child 0
    // is kept because AddItem uses it as the template.
    const std::vector<engine::Transform*> children = strip->transform()->children();
    for (size_t i = 1; i < children.size(); ++i) engine::Destroy(children[i]->gameObject());
    strip->sizeDelta = startSize_;
    strip->anchoredPosition = {0, 0};
}

// Spreads the opening over time: clear the old strip, wait, build the new one, wait, then swap the
// box icon for the strip. Scrolling is set last, once the values ScrollLoot reads are complete.
engine::Routine LootBox::CreateLootContent() {
    ClearStrip();
    co_await engine::WaitForSeconds(kStepSeconds);
    CreateLootBox();
    co_await engine::WaitForSeconds(kStepSeconds);
    Show(IconBox, false);
    Show(ScrollView, true);
    const int count = static_cast<int>(listLootData_.size());
    stopIndex_ = loot_strip::StopIndex(count);
    // An empty list has no position to read at the stop index, so the target is then 0.
    tempScrollChange_ = count > 0 ? listScrollChange_[static_cast<size_t>(stopIndex_)] : 0.0f;
    scrollValue_ = 0;
    // Positions run from 0 to 1, so -1 is more than half a step away from the start and makes the
    // first ScrollLoot look up the item under the marker. The -1 in tempIdChange_ likewise makes
    // that first item click.
    scrollChange_ = -1;
    tempIdChange_ = -1;
    changeId_ = 0;
    phase_ = Phase::Scrolling;
}

// Adds one item to the strip and to the prize data. The first item is written into the template
// itself and the others into new children after it, so child i shows item i. Without a strip or a
// template, neither side gets an entry.
void LootBox::AddItem(const LootItem& item, ButtonBlock* button, bool reuseTemplate) {
    engine::ui::RectTransform* strip = ContentLoot.get();
    if (!strip || strip->transform()->childCount() == 0) return;
    GameObject* tpl = strip->transform()->GetChild(0)->gameObject();
    GameObject* obj = tpl;
    if (!reuseTemplate) {
        // A copy of the template: its size and background, an image and a caption.
        obj = GameObject::Create(tpl->name(), strip->transform());
        auto* rect = engine::ui::RectOf(obj);
        rect->sizeDelta = engine::ui::RectOf(tpl)->sizeDelta;
        if (auto* background = tpl->GetComponent<engine::ui::Image>())
            obj->AddComponent<engine::ui::Image>()->color = background->color;
        // Copies at most two children, in their order: the code below expects the image at child 0
        // and the caption at child 1.
        for (int c = 0; c < tpl->transform().childCount() && c < 2; ++c) {
            GameObject* from = tpl->transform().GetChild(c)->gameObject();
            GameObject* to = GameObject::Create(from->name(), &obj->transform());
            const engine::ui::RectTransform* fromRect = engine::ui::RectOf(from);
            engine::ui::RectTransform* toRect = engine::ui::RectOf(to);
            toRect->anchorMin = fromRect->anchorMin;
            toRect->anchorMax = fromRect->anchorMax;
            toRect->pivot = fromRect->pivot;
            toRect->anchoredPosition = fromRect->anchoredPosition;
            toRect->sizeDelta = fromRect->sizeDelta;
            if (c == 0) {
                to->AddComponent<engine::ui::Image>()->raycastTarget = false;
            } else if (auto* caption = from->GetComponent<engine::ui::Text>()) {
                auto* text = to->AddComponent<engine::ui::Text>();
                text->fontSize = caption->fontSize;
                text->color = caption->color;
                text->alignment = caption->alignment;
                text->raycastTarget = false;
            }
        }
    }
    obj->transform().SetLocalScale({1, 1, 1});
    // The picture and caption need both children, but the prize data is added either way, which
    // keeps the indices in step.
    if (obj->transform().childCount() >= 2) {
        GameObject* iconObj = obj->transform().GetChild(0)->gameObject();
        auto* icon = iconObj->GetComponent<engine::ui::Image>();
        if (icon) {
            switch (item.kind) {
                case LootKind::Block:
                    // Without a button the picture is cleared, because the reused template may
                    // still carry the one from the previous box.
                    icon->sprite = button ? button->spriteBlock : "";
                    break;
                case LootKind::Money:
                    icon->sprite = moneySprite;
                    break;
                case LootKind::Capacity:
                    icon->sprite = spaceSprite;
                    break;
                case LootKind::Box:
                    icon->sprite = lootSprite;
                    break;
            }
            // Has to come after the sprite is chosen, since the native size is that of the sprite.
            icon->SetNativeSize();
        }
        const float iconScale = item.kind == LootKind::Box ? kBoxItemScale : 1.0f;
        iconObj->transform().SetLocalScale({iconScale, iconScale, 1});
        if (auto* caption = obj->transform().GetChild(1)->gameObject()->GetComponent<engine::ui::Text>())
            caption->text = loot_strip::Caption(item);
    }
    // The button may be null. GetLoot later credits the value under the nameSave key.
    listLootData_.push_back({button, item.nameSave, item.value});
}

void LootBox::CreateLootBox() {
    std::vector<ButtonBlock*> buttons;
    std::vector<std::string> names;
    if (GameObject* panel = PanelBlock.get())
        for (engine::Transform* child : panel->transform().children())
            if (auto* b = child->gameObject()->GetComponent<ButtonBlock>(); b && !b->nameBlock.empty()) {
                // Both lists grow together, so the blockIndex that Build gives for a name also
                // finds the button that name came from.
                buttons.push_back(b);
                names.push_back(b->nameBlock);
            }
    const std::vector<LootItem> items = loot_strip::Build(names);
    for (size_t i = 0; i < items.size(); ++i) {
        const LootItem& item = items[i];
        ButtonBlock* button = item.blockIndex >= 0 ? buttons[static_cast<size_t>(item.blockIndex)] : nullptr;
        AddItem(item, button, i == 0);
    }
    const int count = static_cast<int>(listLootData_.size());
    // Uses the number of items really added, not items.size(), because AddItem adds nothing when
    // the strip or its template is absent.
    listScrollChange_ = loot_strip::ScrollPositions(count);
    if (engine::ui::RectTransform* strip = ContentLoot.get(); strip && strip->transform()->childCount() > 0) {
        itemWidth_ = engine::ui::RectOf(strip->transform()->GetChild(0)->gameObject())->sizeDelta.x;
        // Each item takes its own width plus one gap: 10 items 200 wide with a spacing of 20 make
        // a strip of 2200.
        strip->sizeDelta.x = static_cast<float>(count) * (itemWidth_ + spacing);
    }
    Show(PanelLootBox, true);
}

void LootBox::Update() {
    // Runs on after the stop so that PlaceStrip can finish easing the chosen item to its marked
    // size.
    if (phase_ == Phase::Scrolling || phase_ == Phase::Stopped) ScrollLoot();
}

void LootBox::ScrollLoot() {
    const int count = static_cast<int>(listScrollChange_.size());
    // One item would make the step below a division by zero. It needs no scrolling: changeId_ is
    // already 0, so its prize is offered at once.
    if (count < 2) {
        if (phase_ == Phase::Scrolling) {
            phase_ = Phase::Stopped;
            Show(ButtonGetLoot, count == 1);
        }
        return;
    }
    // With five items the step is 0.25 and half of it 0.125, so item 2, at 0.5, is under the
    // marker between 0.375 and 0.625.
    const float step = 1.0f / static_cast<float>(count - 1);
    const float half = step / 2;
    float v = scrollValue_;
    // scrollChange_ holds the value at the last lookup; the item is looked up again only after a
    // move of more than half a step.
    if (scrollChange_ > v + half || scrollChange_ < v - half) {
        scrollChange_ = v;
        for (int i = 0; i < count; ++i) {
            const float at = listScrollChange_[static_cast<size_t>(i)];
            if (at - half < v && v < at + half) {
                changeId_ = i;
                // Clicks once for each newly marked item, not on every frame it stays under the
                // marker.
                if (i != tempIdChange_) {
                    tempIdChange_ = i;
                    PlayClick();
                }
                break;
            }
        }
    }
    if (phase_ == Phase::Scrolling) {
        // Covers a share of the remaining distance on each call, so the strip slows down as it
        // nears the stop item. Such steps keep shrinking, so within a fifth of an item step the
        // fixed-speed creep below brings it home.
        v += (tempScrollChange_ - v) * kApproachShare;
        if (std::fabs(v - tempScrollChange_) <= step / 5) {
            const float most = engine::Time::deltaTime * kCreepPerSecond;
            // When the rest is within reach, the target itself is assigned, so the exact
            // comparison below is sure to succeed in the end.
            v = std::fabs(tempScrollChange_ - v) <= most ? tempScrollChange_
                                                         : v + std::copysign(most, tempScrollChange_ - v);
            if (v == tempScrollChange_) {
                // The strip has stopped: the item under the marker is the stop item.
                changeId_ = stopIndex_;
                // GetLoot pays only in this phase and takes its prize from changeId_, so the index
                // is settled first.
                phase_ = Phase::Stopped;
                Show(ButtonGetLoot, true);
            }
        }
        scrollValue_ = v;
    }
    PlaceStrip();
}

// The marker is the middle of the view: item i stands under it at scroll value i / (count - 1).
void LootBox::PlaceStrip() {
    engine::ui::RectTransform* strip = ContentLoot.get();
    if (strip) {
        const float pitch = itemWidth_ + spacing;
        const float count = static_cast<float>(listScrollChange_.size());
        const float viewWidth = strip->parentRect() ? strip->parentRect()->sizeDelta.x : 0;
        // With items 200 wide, spacing 20, five items and a view of 1000, the value 0.5 gives 500
        // - 100 - 440 = -40. Item 2 starts 440 along the strip, so it lands at 400 and its middle
        // at 500, the middle of the view.
        strip->anchoredPosition.x = viewWidth / 2 - itemWidth_ / 2 - scrollValue_ * (count - 1) * pitch;
        for (int i = 0; i < strip->transform()->childCount(); ++i) {
            engine::Transform* item = strip->transform()->GetChild(i);
            const float target = i == changeId_ ? kMarkedScale : kOtherScale;
            const engine::Vector3 s = item->localScale();
            // Closes part of the gap to the target size on each call, so items grow and shrink
            // gradually as the marker passes.
            item->SetLocalScale({s.x + (target - s.x) * kScaleShare, s.y + (target - s.y) * kScaleShare, 0});
        }
    }
    // The bar only mirrors the scroll value, so it is set without raising its change event.
    if (engine::ui::Scrollbar* bar = ScrollbarChange.get()) bar->SetValueWithoutNotify(scrollValue_);
}

void LootBox::GetLoot() {
    if (phase_ != Phase::Stopped) return;  // one prize per opened box, however often it is pressed
    PlayClick();
    // Read from the store again, where this box is still counted; the number on the panel already
    // leaves it out.
    const int boxes = PlayerPrefsSafe::GetInt(keys::lb);
    // With no box stored, or no item at the marked index, nothing is paid. The phase becomes
    // Closed before CheckLootBox runs, so that it shows the full stored count.
    if (boxes <= 0 || changeId_ < 0 || changeId_ >= static_cast<int>(listLootData_.size())) {
        engine::Log::Warning("Нет ящика для награды");
        Show(ButtonGetLoot, false);
        Show(PanelLootBox, false);
        phase_ = Phase::Closed;
        CheckLootBox();
        return;
    }
    const int left = boxes - 1;
    const LootData prize = listLootData_[static_cast<size_t>(changeId_)];
    Show(ButtonGetLoot, false);
    // Must be set before the OpenPanel calls below, which return at once while the phase is
    // Stopped.
    phase_ = Phase::Ready;
    ShowCount(left);
    // The box spent and its prize credited together.
    const bool credited = prize_ledger::Credit({{keys::lb, -1}, {prize.nameSave, prize.value}}, {});
    MenuUI* menu = MenuUI::Current();
    if (menu) menu->GetMoney();
    if (!credited) {
        if (menu) {
            if (auto* source = GetComponent<engine::AudioSource>(); source && menu->sounds().error())
                source->PlayOneShot(menu->sounds().error());
        }
        // Rereads the stored count, replacing the reduced number shown before the credit was
        // tried.
        OpenPanel();
        return;
    }
    if (prize.nameSave != keys::plmSelf) {
        engine::Log::Info("nameLoot: " + prize.nameSave +
                          ", value: " + std::to_string(PlayerPrefsSafe::GetInt(prize.nameSave)));
        // A prize other than money refreshes its own display: the block's button if it still
        // exists, otherwise the build space.
        if (ButtonBlock* button = prize.buttonBlock.get())
            button->CheckNumberBlock();
        else if (auto* build = GetComponent<BuildVehicle>())
            build->UpdateSpaceBlock();
    }
    if (left <= 0) {
        Show(PanelLootBox, false);
        Show(ButtonLootBox, false);
        phase_ = Phase::Closed;
    } else {
        OpenPanel();
    }
}

void LootBox::Inspect(engine::Inspector& out) const {
    out.Field("phase", static_cast<int>(phase_));
    out.Field("changeId", changeId_);
    out.Field("stopIndex", stopIndex_);
    out.Field("items", static_cast<int>(listLootData_.size()));
    out.Field("scrollValue", scrollValue_);
}

}  // namespace game
