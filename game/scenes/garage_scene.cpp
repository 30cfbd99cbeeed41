#include "game/scenes/garage_scene.h"

#include "engine/core/world.h"

using namespace engine;

void BuildGarageScene(Scene&) {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->transform().SetPosition({0, 4, -8});
    camera->transform().LookAt({0, 0.5f, 0});
    GameObject* light = GameObject::Create("Directional Light");
    light->transform().SetRotation(math::Euler(50, -30, 0));
    GameObject* ground = GameObject::Create("Ground");
    ground->transform().SetLocalScale({40, 1, 40});
}
