// The battle HUD's result hooks: the aim mark over the weapon target, the result and money
// panels the registry fills with its verdict, and the double reward, where a rewarded video
// pays the battle's pending bonus once more.
#include <string>

#include "engine/ui/rect_transform.h"
#include "game/core/checked_math.h"
#include "game/core/player_prefs_safe.h"
#include "game/core/pref_keys.h"
#include "game/menu/localized_text.h"
#include "game/modes/replay_session.h"
#include "game/modes/ui_element.h"
#include "game/services/firecasts.h"
#include "game/services/mobile_ads.h"

namespace game {

void UIelement::PlaceAimMark(engine::Vector2 screen) {
    engine::ui::Image* mark = AimImage.get();
    if (!mark) return;
    engine::ui::RectTransform* rect = engine::ui::RectOf(mark->gameObject());
    const engine::ui::RectTransform* parent = rect->parentRect();
    const engine::Vector2 scale = parent ? parent->ScreenScale() : engine::Vector2(1, 1);
    if (scale.x <= 0 || scale.y <= 0) return;
    // Anchored at the canvas's lower-left corner, so canvas units are pixels over the scale.
    rect->anchorMin = rect->anchorMax = engine::Vector2(0, 0);
    rect->anchoredPosition = engine::Vector2(screen.x / scale.x, screen.y / scale.y);
}

namespace {
void Show(const engine::Weak<engine::GameObject>& obj, bool show) {
    if (engine::GameObject* o = obj.get()) o->SetActive(show);
}

void SetText(const engine::Weak<engine::ui::Text>& text, const std::string& value) {
    if (engine::ui::Text* t = text.get()) t->SetText(value);
}
}  // namespace

void UIelement::ShowResultPanel(bool show) {
    Show(PanelDestroyEnemy, show);
}

void UIelement::ShowCounts(const BattleCounts& counts) {
    SetText(TextDamageNumber[0], std::to_string(counts.destroyed));
    SetText(TextDamageNumber[1], std::to_string(counts.damage));
    SetText(TextDamageNumber[2], std::to_string(counts.shotDown));
}

void UIelement::ShowMoneyPanel() {
    Show(PanelMoney, true);
}

void UIelement::ShowCategoryMoney(Category category, const std::string& text) {
    const auto i = static_cast<size_t>(category);
    if (i < TextDamageMoney.size()) SetText(TextDamageMoney[i], text);
}

void UIelement::OfferDoubleReward(int32_t total, bool offer) {
    engine::ui::Text* label = textButton2xMoney.get();
    engine::GameObject* button =
        label && label->transform()->parent() ? label->transform()->parent()->gameObject() : nullptr;
    if (!button) return;
    if (!OffersDoubleReward()) {
        button->SetActive(false);
        return;
    }
    if (offer) button->SetActive(true);
    if (!button->activeSelf()) return;
    // Money of this battle not doubled yet: an offer left standing keeps what it offered.
    temp2x = SaturatingAdd(temp2x, total);
    label->SetText("2x (" + std::to_string(ClampToInt32(static_cast<int64_t>(temp2x) * 2)) + "$)");
}

void UIelement::ShowVerdict(Verdict verdict) {
    engine::ui::Text* text = textResult.get();
    if (!text) return;
    switch (verdict) {
        case Verdict::None:
            text->SetText("");
            break;
        case Verdict::Victory:
            text->SetText(LocalizedText::TextOr("text_victory", "Victory"));
            text->color = engine::Color{1, 0.85f, 0.25f, 1};
            break;
        case Verdict::Defeat:
            text->SetText(LocalizedText::TextOr("text_defeat", "Defeat"));
            text->color = engine::Color{1, 0.35f, 0.3f, 1};
            break;
        case Verdict::Draw:
            text->SetText(LocalizedText::TextOr("text_draw", "Draw"));
            text->color = engine::Color{0.85f, 0.88f, 0.92f, 1};
            break;
    }
}

void UIelement::ShowAdsTakeMoney() {
    if (engine::ui::Text* label = textButton2xMoney.get())
        if (engine::Transform* button = label->transform()->parent()) button->gameObject()->SetActive(false);
    // No video available pays nothing; the offer is gone as it would be after watching.
    MobileAds::ShowRewardBasedVideo();
    if (Firecasts::Current()) Firecasts::Current()->RequestRewardAds(TypeAds::Coins2x);
}

bool UIelement::OffersDoubleReward() const {
    return !ReplaySession::Get().playing();
}

void UIelement::SuccessfullyShowAds() {
    const int32_t bonus = temp2x;
    if (bonus > 0 && !PlayerPrefsSafe::AddInt(keys::plmSelf, bonus)) return;  // kept for another try
    temp2x = 0;
    if (Firecasts::Current()) Firecasts::Current()->SuccessfullyShowRewardAds(TypeAds::Coins2x);
}

}  // namespace game
