/*
 * Makes the solid and decorative objects of a scene, its light and its waiting computer vehicles.
 * Box and Decoration both give their mesh uvs through TiledBox, so a picture keeps its scale
 * whatever the size of the object; Ramp only works out a tilted slab and leaves the rest to Box.
 * Light is the one part with shared state: it writes the static RenderSettings as well as creating
 * objects.
 */
#include "game/scenes/scenery.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/render_settings.h"
#include "engine/render/texture_2d.h"
#include "game/modes/computer_driver.h"
#include "game/vehicle/vehicle_controller.h"
#include "game/vehicle/vehicle_root_template.h"

using namespace engine;

namespace game::scenery {

namespace {
// A box mesh whose uvs measure the faces in units / tile instead of 0 ... 1 a face.
std::shared_ptr<Mesh> TiledBox(Vector3 size, float tile) {
    std::shared_ptr<Mesh> mesh = primitives::Box(size);
    std::vector<Vector2> uv;
    uv.reserve(mesh->vertices().size());
    for (size_t i = 0; i < mesh->vertices().size(); ++i) {
        const Vector3 p = mesh->vertices()[i];
        // Without a normal a vertex counts as facing up and is mapped by x and z.
        const Vector3 n = i < mesh->normals().size() ? mesh->normals()[i] : Vector3(0, 1, 0);
        Vector2 t;
        // The axis the face looks along drops out and the other two give the uv: 8 units along x
        // with a tile of 4 span 2 in uv, so the picture shows twice.
        if (std::abs(n.y) > 0.5f)
            t = {p.x, p.z};
        else if (std::abs(n.x) > 0.5f)
            t = {p.z, p.y};
        else
            t = {p.x, p.y};
        uv.push_back(t / tile);
    }
    mesh->SetUVs(std::move(uv));
    return mesh;
}
}  // namespace

std::shared_ptr<Material> Textured(const std::string& name, Color tint, std::shared_ptr<Texture2D> texture,
                                   float smoothness) {
    auto m = std::make_shared<Material>(name, tint);
    m->mainTexture = std::move(texture);
    m->smoothness = smoothness;
    return m;
}

std::shared_ptr<Material> Plain(const std::string& name, Color color, float smoothness) {
    auto m = std::make_shared<Material>(name, color);
    m->smoothness = smoothness;
    return m;
}

GameObject* Box(const std::string& name, Transform* parent, Vector3 center, Vector3 size,
                std::shared_ptr<Material> material, Quaternion rotation, float tile) {
    GameObject* obj = GameObject::Create(name, parent);
    obj->transform().SetLocalPosition(center);
    obj->transform().SetLocalRotation(rotation);
    obj->AddComponent<BoxCollider>(size);
    obj->AddComponent<MeshFilter>(TiledBox(size, tile));
    obj->AddComponent<MeshRenderer>()->SetMaterial(std::move(material));
    return obj;
}

GameObject* Ramp(const std::string& name, Transform* parent, Vector3 foot, float yaw, float width,
                 float length, float rise, std::shared_ptr<Material> material) {
    constexpr float kThickness = 0.6f;
    // A length of 4 and a rise of 3 give a slope of about 36.9 degrees and a slab 5 long. The
    // pitch is negative because a positive one would tip the +z end down.
    const float slope = std::atan2(rise, length);
    const float run = std::sqrt(length * length + rise * rise);
    const Quaternion rotation = math::Euler(-slope * math::Rad2Deg, yaw, 0);
    // The slab's top face runs from the foot up to the crest.
    const Vector3 up = rotation * Vector3(0, 1, 0);
    const Vector3 along = rotation * Vector3(0, 0, 1);
    // Half the slab up the slope and half its thickness below the surface, so that foot lies on
    // the top face's low edge and not inside the slab.
    const Vector3 center = foot + along * (run * 0.5f) - up * (kThickness * 0.5f);
    return Box(name, parent, center, {width, kThickness, run}, std::move(material), rotation);
}

GameObject* Decoration(const std::string& name, Transform* parent, Vector3 center, Vector3 size,
                       std::shared_ptr<Material> material) {
    GameObject* obj = GameObject::Create(name, parent);
    obj->transform().SetLocalPosition(center);
    // The same 4 units as Box's default tile, so pictures match in scale between the two.
    obj->AddComponent<MeshFilter>(TiledBox(size, 4.0f));
    obj->AddComponent<MeshRenderer>()->SetMaterial(std::move(material));
    return obj;
}

void Light(const Sky& sky) {
    RenderSettings::skyTop = sky.top;
    RenderSettings::skyHorizon = sky.horizon;
    RenderSettings::skyGround = sky.ground;
    RenderSettings::ambientLight = sky.ambient;
    RenderSettings::sky = true;
    RenderSettings::fog = sky.fog;
    RenderSettings::fogColor = sky.fogColor;
    RenderSettings::fogDensity = sky.fogDensity;

    GameObject* sun = GameObject::Create("Directional Light");
    sun->transform().SetRotation(math::Euler(sky.sunEuler.x, sky.sunEuler.y, sky.sunEuler.z));
    // Qualified, since the function Light hides the class of that name here.
    auto* light = sun->AddComponent<engine::Light>();
    light->color = sky.sunColor;
    light->intensity = sky.sunIntensity;
    GameObject* fill = GameObject::Create("Fill Light");
    // Shines from the heading opposite the sun: a sun yaw of -30 gives 150. With its shadows off
    // it adds no second shadow to things.
    fill->transform().SetRotation(math::Euler(30, sky.sunEuler.y + 180, 0));
    auto* fillLight = fill->AddComponent<engine::Light>();
    fillLight->intensity = 0.35f;
    fillLight->shadows = LightShadows::None;
}

VehicleController* PrepareComputerVehicle(const std::string& name, Vector3 position, float yaw,
                                          float minDistanceAttack) {
    GameObject* root = VehicleRootTemplate::Build(nullptr);
    root->SetName(name);
    root->transform().SetPositionAndRotation(position, math::Euler(0, yaw, 0));
    auto* vehicle = root->GetComponent<VehicleController>();
    vehicle->SetDriver(std::make_unique<ComputerDriver>(minDistanceAttack));
    // Switched off last, so the driver is already in place when the vehicle is woken.
    root->SetActive(false);
    return vehicle;
}

}  // namespace game::scenery
