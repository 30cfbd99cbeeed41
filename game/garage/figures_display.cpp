/*
 * Counts the vehicle's entries and, when their number changes, rewrites the block count and the
 * figures panel. Count compares against the last number seen and calls Show, which adds up the
 * blocks and stores overload and strength for later checks. Show can also be called on its own;
 * both do nothing until the context's vehicle is bound.
 */
#include "game/garage/figures_display.h"

#include <string>

#include "engine/platform/culture.h"
#include "engine/ui/text.h"
#include "game/core/checked_math.h"
#include "game/core/connection_point.h"
#include "game/core/player_prefs_safe.h"
#include "game/core/pref_keys.h"
#include "game/core/vehicle_figures.h"
#include "game/garage/garage_context.h"
#include "game/menu/menu_ui.h"

namespace game {

namespace {

constexpr int kFewLeft = 2;  // rooms left shown yellow
const engine::Color kYellow{1, 0.92156863f, 0.015686275f, 1};

void SetColor(const MenuUI::TextRef& text, engine::Color color) {
    if (engine::ui::Text* t = text.get()) t->color = color;
}

}  // namespace

void FiguresDisplay::Reset() {
    maxBlockNumber_ = kStartCapacity;
    currentBlockNumber_ = 0;
    advantage_ = 0;
}

void FiguresDisplay::Count() {
    const GarageVehicle& vehicle = context_.vehicle();
    if (!vehicle.bound()) return;
    const int entries = vehicle.EntryCount();
    // A change of capacity alone is not noticed here; RecountNextFrame sets the remembered count
    // to -1 so that this test fails and the capacity is read again.
    if (entries == currentBlockNumber_) return;
    currentBlockNumber_ = entries;
    maxBlockNumber_ = PlayerPrefsSafe::GetInt(keys::spaceBlockSelf);
    if (MenuUI* menu = context_.menu()) {
        // With a capacity of 10, 7 entries show white, 8 or 9 yellow and 10 red.
        const int room = maxBlockNumber_ - currentBlockNumber_;
        const MenuUI::TextRef& text = menu->figures.textNumberBlock;
        GarageContext::SetText(
            text, std::to_string(entries) + "/" + std::to_string(static_cast<int>(maxBlockNumber_)));
        // Over the capacity (it can only shrink by an edited store) reads as full, not as plenty.
        SetColor(text, room <= 0          ? engine::Color::Red()
                       : room <= kFewLeft ? kYellow
                                          : engine::Color::White());
    }
    Show();
}

void FiguresDisplay::Show() {
    MenuUI* menu = context_.menu();
    const GarageVehicle& vehicle = context_.vehicle();
    // Without a menu the overload flag and the strength also keep their previous values, since
    // they are worked out below this line.
    if (!vehicle.bound() || !menu) return;
    FigureTally tally;
    for (const ConnectionPoint* block : vehicle.Blocks()) tally.Add(BlockFigures::Of(*block));
    const VehicleFigures f = tally.Figures();
    const MenuUI::FiguresPanel& panel = menu->figures;
    const engine::Culture culture = engine::Culture::Current();
    const float room = f.capacity - static_cast<float>(f.mass);
    // Exactly full is not overloaded: with capacity 500, mass 500 leaves 0 and shows yellow, while
    // 501 leaves -1, shows red and sets the flag.
    advantage_ = room < 0 ? 1 : 0;
    SetColor(panel.textMass, room < 0               ? engine::Color::Red()
                             : room <= kMassWarning ? kYellow
                                                    : engine::Color::White());
    GarageContext::SetText(panel.textMass,
                           culture.Format(static_cast<float>(f.mass)) + "/" + culture.Format(f.capacity));
    vehicleStrength_ = f.strength;
    GarageContext::SetText(panel.textArmor, std::to_string(vehicleStrength_));
    GarageContext::SetText(panel.textSpeed, culture.Format(f.power));
    GarageContext::SetText(panel.textAttack, std::to_string(TruncateToInt32(f.attack)));
    GarageContext::SetText(panel.textEnergy, std::to_string(TruncateToInt32(f.energy)));
}

}  // namespace game
