#pragma once
// The garage's way to the shooting range: a "Test" button in the mode choice, which appears
// once the vehicle has been checked and saved.
namespace game {

class MenuUI;

void AddRangeButton(MenuUI& menu);

}  // namespace game
