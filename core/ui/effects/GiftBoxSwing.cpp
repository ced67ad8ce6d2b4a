/*
 * Works out the motion of a swinging box from one phase that runs back and forth between 0 and 1.
 * `Step` advances the phase and gives the tilt, and `Hop` reads the same phase, so call `Step`
 * first in a frame for the two to agree. The free functions keep no state.
 */
#include "core/ui/effects/GiftBoxSwing.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/tween/EaseFunctions.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace core {

namespace {
float SwingInOutQuad(float t) { return engine::EaseFunctions::Evaluate(engine::Ease::InOutQuad, t); }
}  // namespace

float GiftBoxSwing::Step(float dt, float amplitude) {
    phase += direction * dt;
    // Reflects the overshoot instead of clamping it, so no time is lost at the turn: a phase of
    // 1.1 becomes 0.9 and then runs down. One reflection is enough while `dt` is no longer than
    // one swing.
    if (direction > 0 && phase > 1) {
        phase = 2 - phase;
        direction = -direction;
    } else if (direction < 0 && phase < 0) {
        phase = -phase;
        direction = -direction;
    }
    return engine::Mathf::LerpAngle(-amplitude, amplitude, SwingInOutQuad(phase));
}

float GiftBoxSwing::Hop() const { return 1 - SwingInOutQuad(std::fabs(1 - 2 * phase)); }

float LevelTilt(float tilt, float dt) {
    // The size shrinks apart from the sign, so the tilt cannot swing past upright: -30 degrees
    // with a `dt` of 0.1 becomes -21.
    const float left = std::max(0.0f, std::fabs(tilt) - 90 * dt);
    return left == 0 ? 0.0f : std::copysign(left, tilt);
}

void SetOpeningLook(engine::RectTransform* box, engine::Image* image, const engine::Vector2& size, float scale,
                    float alpha) {
    if (box) {
        box->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, scale * size.x);
        box->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, scale * size.y);
    }
    if (image) image->SetColor({1, 1, 1, alpha});
}

}  // namespace core
