#pragma once
// The garage's clients of the maker's web service: the connectivity probe, the install and
// activity reports, the opponent service's address, and the banner for the maker's other
// games (a picture that opens the promoted game's store page, and a close button).
namespace engine {
class GameObject;
}

namespace game {

void BuildGarageWebServices(engine::GameObject& menuObject, engine::GameObject& canvas);

}  // namespace game
