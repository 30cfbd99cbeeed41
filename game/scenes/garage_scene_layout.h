#pragma once
// The garage's menu layout: every panel, button, text and animation the menu and the build
// controller reference, named as the fields that hold them. Made for a 1280 x 720 reference
// canvas; corners and edges anchor so it also fits a phone's 2340 x 1080 (about 1413 x 652
// reference units). The bottom strip (palette, tabs, play button) stays below 86 units, under
// the height from which presses pick up placed blocks and drags take new ones.
namespace engine {
class GameObject;
}

namespace game {

class MenuUI;
class BuildVehicle;

// Fills the menu's fields with the widgets it creates under a new "Canvas"; buttons call
// into the menu and build controller that live on menuObject.
engine::GameObject* BuildGarageMenuLayout(MenuUI& menu, engine::GameObject& menuObject);

}  // namespace game
