#pragma once

namespace engine {
class Image;
class RectTransform;
struct Vector2;
}  // namespace engine

namespace core {

// The motion that the gift boxes share: the swing from one side to the other and back, the tilt
// brought upright after the tap, and the look of the box as it opens.
struct GiftBoxSwing {
    float phase = 0;
    float direction;

    // One swing from one side to the other takes `duration` seconds.
    explicit GiftBoxSwing(float duration) : direction(1 / duration) {}

    // Moves the phase on by `dt`, bouncing at 0 and 1, and returns the tilt there: from
    // -`amplitude` to +`amplitude` eased in and out.
    float Step(float dt, float amplitude);
    // The hop's share at the phase: 1 at mid-swing, 0 at either end (eased).
    float Hop() const;
};

// A tilt moved toward upright by 90 degrees a second, keeping its sign; exactly 0 once there.
float LevelTilt(float tilt, float dt);

// The opening box: its size `scale` times `size` (with current anchors) and white at `alpha`.
void SetOpeningLook(engine::RectTransform* box, engine::Image* image, const engine::Vector2& size, float scale,
                    float alpha);

}  // namespace core
