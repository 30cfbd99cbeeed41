// The short-lived effects weapons leave: tracer, hit sparks and the damage number; and the
// registration of every combat effect under its asset path.
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/ui/animator.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/combat/combat_effects.h"
#include "game/combat/combat_templates.h"
#include "game/combat/effect_paths.h"
#include "game/combat/effect_visuals.h"
#include "game/combat/floating_text.h"
#include "game/combat/trail_instance.h"
#include "game/combat/weapon_maker.h"

using namespace engine;

namespace game {

namespace combat_templates {

namespace {
// The tracer tapers to half its width, from 0.07 at the muzzle to 0.035 at the far end.
constexpr float kTracerWidth = 0.07f;      // units at the muzzle
constexpr float kTracerEndWidth = 0.035f;  // units at the far end
constexpr int kDamageFontSize = 36;
const Vector2 kDamageBox{160, 52};  // canvas units
const Vector2 kShadowOffset{2, -2};

// Builds one centred copy of the damage number; the shadow and the bright text differ only in
// name, offset and colour, so they keep the same box, size and alignment. Text's constructor turns
// raycastTarget on, so it is switched off here to keep a passing number from catching presses.
ui::Text* DamageText(const char* name, GameObject* parent, Vector2 offset, Color color) {
    GameObject* obj = GameObject::Create(name, &parent->transform());
    ui::RectOf(obj)->Place({0.5f, 0.5f}, offset, kDamageBox);
    auto* text = obj->AddComponent<ui::Text>();
    text->fontSize = kDamageFontSize;
    text->fontStyle = ui::FontStyle::Bold;
    text->alignment = ui::TextAnchor::MiddleCenter;
    text->color = color;
    text->raycastTarget = false;
    return text;
}
}  // namespace

GameObject* BuildTrailBullet(Transform* parent) {
    GameObject* root = GameObject::Create("TrailBullet", parent);
    auto* line = root->AddComponent<LineRenderer>();
    line->startWidth = kTracerWidth;
    line->endWidth = kTracerEndWidth;
    auto* tracer = root->AddComponent<TrailInstance>();
    tracer->lr = line;
    tracer->currentColor = Color{1.0f, 0.92f, 0.55f, 1};
    tracer->colorOnEnd = Color{1.0f, 0.5f, 0.15f, 0};
    // Both ends take the tracer's current colour here, so the line already has it when the
    // template is built.
    line->startColor = line->endColor = tracer->currentColor;
    return root;
}

GameObject* BuildSparkles(Transform* parent) {
    GameObject* root = GameObject::Create("Sparkles", parent);
    ParticleSettings sparks;
    // The preset fills the settings first and the lines below replace single values; loading it
    // after them would overwrite the changes.
    ParticleSystem::FindPreset("sparks", sparks);
    sparks.burstCount = 26;
    sparks.startSizeMin = 0.1f, sparks.startSizeMax = 0.18f;
    sparks.coneAngle = 180;  // the hit's normal is not known: all round
    auto* ps = root->AddComponent<ParticleSystem>();
    ps->settings = sparks;
    ps->preset = "sparks";
    ParticleSettings glint;
    ParticleSystem::FindPreset("muzzle_flash", glint);
    glint.burstCount = 5;
    glint.startSizeMin = 0.5f, glint.startSizeMax = 0.8f;
    glint.coneAngle = 180;
    glint.startSpeedMin = 0.2f, glint.startSpeedMax = 0.8f;
    glint.startLifetimeMin = 0.06f, glint.startLifetimeMax = 0.12f;
    // The glint is a child of the sparks' object, which puts it within reach of the BurstOnStart
    // on the root: one component plays both systems.
    auto* flash = GameObject::Create("Glint", &root->transform())->AddComponent<ParticleSystem>();
    flash->settings = glint;
    root->AddComponent<BurstOnStart>();
    return root;
}

GameObject* BuildTextPopUp(Transform* parent) {
    GameObject* root = GameObject::Create("TextPopUpParent", parent);
    // The root uses {0, 0} where its children use the centre {0.5, 0.5}, in keeping with
    // PlaceAtScreenPoint, which counts pixels from the bottom-left.
    ui::RectOf(root)->Place({0, 0}, {0, 0}, kDamageBox);
    // The animator goes first: it has entered its clip when the number reads the clip's length.
    auto* anim = root->AddComponent<ui::Animator>();
    // The state is added before it is named as default and played, since both calls refer to it by
    // name.
    anim->AddState(FloatingText::kClip, FloatingText::kClipLength);
    anim->SetDefaultState(FloatingText::kClip);
    anim->Play(FloatingText::kClip);
    // Both texts hang under this one object, so moving it carries number and shadow together and
    // their {2, -2} offset holds.
    GameObject* riser = GameObject::Create("Rise", &root->transform());
    ui::RectOf(riser)->Place({0.5f, 0.5f}, {0, 0}, kDamageBox);
    // The shadow comes first: later siblings draw on top.
    ui::Text* shadow = DamageText("Shadow", riser, kShadowOffset, Color{0.05f, 0.03f, 0.0f, 0.85f});
    ui::Text* text = DamageText("textDamage", riser, {0, 0}, Color{1.0f, 0.84f, 0.15f, 1});
    // FloatingText finds its parts through these plain pointers, all into this same hierarchy; a
    // part added or replaced here has to be assigned again below.
    auto* floating = root->AddComponent<FloatingText>();
    floating->myAnim = anim;
    floating->textDamage = text;
    floating->textShadow = shadow;
    floating->riser = riser;
    return root;
}

}  // namespace combat_templates

// Pairs each path with the function that builds it. Weapons ask for effects by the same
// effect_paths constants, so a new effect needs a constant, a builder and a line here.
void RegisterCombatEffects() {
    using namespace combat_templates;
    Resources::RegisterTemplate(effect_paths::kTrailBullet, BuildTrailBullet);
    Resources::RegisterTemplate(effect_paths::kSparkles, BuildSparkles);
    Resources::RegisterTemplate(effect_paths::kRocket, BuildRocket);
    Resources::RegisterTemplate(effect_paths::kGrenade, BuildGrenade);
    Resources::RegisterTemplate(effect_paths::kTextPopUpParent, BuildTextPopUp);
    InstallWeapons();  // the weapons that fire these
}

}  // namespace game
