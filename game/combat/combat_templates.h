#pragma once
// Builders of the combat effect templates; RegisterCombatEffects registers them under their
// asset paths.
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game::combat_templates {

engine::GameObject* BuildTrailBullet(engine::Transform* parent);
engine::GameObject* BuildSparkles(engine::Transform* parent);
engine::GameObject* BuildTextPopUp(engine::Transform* parent);
engine::GameObject* BuildRocket(engine::Transform* parent);
engine::GameObject* BuildGrenade(engine::Transform* parent);

}  // namespace game::combat_templates
