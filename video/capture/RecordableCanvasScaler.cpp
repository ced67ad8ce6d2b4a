/*
 * Computes a canvas scale factor from the size of the surface the canvas is really drawn to. The
 * size comes from the world camera's target texture, or from the screen if there is none, and is
 * compared with the reference resolution according to the match mode.
 */
#include "video/capture/RecordableCanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/input/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"

namespace video {

void RecordableCanvasScaler::WhenEnabled() {
    canvas = GetComponent<engine::Canvas>();
    engine::CanvasScaler::WhenEnabled();
}

void RecordableCanvasScaler::HandleScaleWithScreenSize() {
    engine::Canvas* c = canvas.Get();
    // Covers a call made before WhenEnabled has cached the canvas, or after the cached one was
    // destroyed.
    if (!c) c = GetComponent<engine::Canvas>();
    engine::Vector2 size(static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height()));
    engine::Camera* camera = c ? c->WorldCamera() : nullptr;
    if (engine::RenderTexture* target = camera ? camera->GetTargetTexture() : nullptr)
        size = engine::Vector2(static_cast<float>(target->Width()), static_cast<float>(target->Height()));
    // Headless there is one display, so a canvas aimed at another display keeps this size.

    const engine::Vector2 reference = ReferenceResolution();
    // Written as a negated test so that a NaN size, for which every comparison is false, also
    // lands here.
    if (!(reference.x > 0 && reference.y > 0 && size.x > 0 && size.y > 0)) {
        // No ratio to take: keep the canvas unscaled rather than infinite.
        ApplyScaleFactor(1);
        ApplyReferencePixelsPerUnit(ReferencePixelsPerUnit());
        return;
    }
    float factor = 0;
    switch (GetScreenMatchMode()) {
        case ScreenMatchMode::MatchWidthOrHeight: {
            // Blending logarithms makes doubling and halving cancel out. With reference 800 x 600,
            // size 1600 x 300 and match 0.5, the logs are 1 and -1, the blend is 0 and the factor
            // 1; a plain average of 2 and 0.5 would give 1.25.
            const float logWidth = std::log(size.x / reference.x) / std::log(kLogBase);
            const float logHeight = std::log(size.y / reference.y) / std::log(kLogBase);
            factor = std::pow(kLogBase, engine::Mathf::Lerp(logWidth, logHeight, MatchWidthOrHeight()));
            break;
        }
        case ScreenMatchMode::Expand:
            // For ratios 2 and 0.5, Expand takes 0.5 and Shrink takes 2.
            factor = std::min(size.x / reference.x, size.y / reference.y);
            break;
        case ScreenMatchMode::Shrink:
            factor = std::max(size.x / reference.x, size.y / reference.y);
            break;
    }
    ApplyScaleFactor(factor);
    ApplyReferencePixelsPerUnit(ReferencePixelsPerUnit());
}

}  // namespace video
