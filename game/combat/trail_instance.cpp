#include "game/combat/trail_instance.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/line_renderer.h"

using namespace engine;

namespace game {

namespace {
constexpr int kTracerPoints = 2;

Color MoveToward(const Color& from, const Color& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}
}  // namespace

void TrailInstance::Calculate(float, Vector3 start, Vector3 end) {
    StartCoroutine(DrawPointByPoint(start, end));
}

Routine TrailInstance::DrawPointByPoint(Vector3 start, Vector3 end) {
    // The k-th of n points lies at k/(n−1) of the way; a tracer has two.
    for (int count = 1; count <= kTracerPoints; ++count) {
        co_await WaitForSeconds(kPointDelay);
        if (!lr) co_return;
        lr->SetPositionCount(count);
        for (int k = 0; k < count; ++k) {
            const float at = count > 1 ? static_cast<float>(k) / static_cast<float>(kTracerPoints - 1) : 0.0f;
            lr->SetPosition(k, math::Lerp(start, end, at));
        }
    }
}

void TrailInstance::Update() {
    currentColor = MoveToward(currentColor, colorOnEnd, math::Clamp01(Time::deltaTime * kFadeRate));
    if (lr) {
        // The line shows the fade: bright at the muzzle end, thinner light toward the hit.
        lr->startColor = currentColor;
        lr->endColor = Color{currentColor.r, currentColor.g, currentColor.b, currentColor.a * 0.6f};
    }
    if (!removing_ && math::RoundHalfEven(currentColor.a) == 0) {
        removing_ = true;
        engine::Destroy(gameObject(), kRemoveDelay);
    }
}

void TrailInstance::Inspect(Inspector& out) const {
    out.Field("alpha", currentColor.a);
    out.Field("points", lr ? lr->positionCount() : 0);
}

}  // namespace game
