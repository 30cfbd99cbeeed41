/*
 * Repaints the figures panel and keeps the numbers behind its getters. Count() compares the
 * vehicle's entry count with the last one shown and, on a difference, rereads the capacity, writes
 * the block count and runs Show(). Show() can also run alone: it tallies the blocks afresh and
 * leaves the overload flag and the strength in members for later readers.
 */
#include "game/garage/figures_display.h"

#include <string>

#include "engine/platform/culture.h"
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
    // The -1 left by RecountNextFrame() equals no real count, so it forces a pass here.
    if (entries == currentBlockNumber_) return;
    currentBlockNumber_ = entries;
    maxBlockNumber_ = PlayerPrefsSafe::GetInt(keys::spaceBlockSelf);
    if (MenuUI* menu = context_.menu()) {
        // With capacity 10, 7 entries leave 3 and stay white, 8 leave 2 and turn yellow, 10 leave
        // 0 and turn red.
        const int room = maxBlockNumber_ - currentBlockNumber_;
        FiguresPanel& panel = menu->figures();
        panel.Set(Figure::Blocks,
                  std::to_string(entries) + "/" + std::to_string(static_cast<int>(maxBlockNumber_)));
        // Over the capacity (it can only shrink by an edited store) reads as full, not as plenty.
        panel.Tint(Figure::Blocks, room <= 0          ? engine::Color::Red()
                                   : room <= kFewLeft ? kYellow
                                                      : engine::Color::White());
    }
    Show();
}

void FiguresDisplay::Show() {
    MenuUI* menu = context_.menu();
    const GarageVehicle& vehicle = context_.vehicle();
    // Without a vehicle or a menu the overload flag and the strength keep their previous values.
    if (!vehicle.bound() || !menu) return;
    FigureTally tally;
    for (const ConnectionPoint* block : vehicle.Blocks()) tally.Add(BlockFigures::Of(*block));
    const VehicleFigures f = tally.Figures();
    FiguresPanel& panel = menu->figures();
    const engine::Culture culture = engine::Culture::Current();
    const float room = f.capacity - static_cast<float>(f.mass);
    // Overload starts below zero: a mass equal to the capacity leaves 0, which is yellow but not
    // overloaded.
    advantage_ = room < 0 ? 1 : 0;
    panel.Tint(Figure::Mass, room < 0               ? engine::Color::Red()
                             : room <= kMassWarning ? kYellow
                                                    : engine::Color::White());
    panel.Set(Figure::Mass, culture.Format(static_cast<float>(f.mass)) + "/" + culture.Format(f.capacity));
    vehicleStrength_ = f.strength;
    panel.Set(Figure::Armour, std::to_string(vehicleStrength_));
    panel.Set(Figure::Speed, culture.Format(f.power));
    panel.Set(Figure::Attack, std::to_string(TruncateToInt32(f.attack)));
    panel.Set(Figure::Energy, std::to_string(TruncateToInt32(f.energy)));
}

}  // namespace game
