/*
 * Chooses the scale factor and reference pixels per unit of the canvas on the same object.
 * Enabling, and each setter while enabled, runs one dispatcher, which skips nested canvases,
 * treats world-space ones apart and otherwise picks the calculation by scale mode. The results go
 * to the canvas, which places itself again when its factor changes. Disabling puts back fixed
 * values.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// A value set while disabled is only stored; WhenEnabled applies it later.
#define SCALER_SETTER(Name, Type, field)    \
    void CanvasScaler::Set##Name(Type v) {  \
        field = v;                          \
        if (IsActiveAndEnabled()) Handle(); \
    }
SCALER_SETTER(UiScaleMode, ScaleMode, _scaleMode)
SCALER_SETTER(ScaleFactor, float, _scaleFactor)
SCALER_SETTER(ReferencePixelsPerUnit, float, _referencePixelsPerUnit)
SCALER_SETTER(ReferenceResolution, Vector2, _referenceResolution)
SCALER_SETTER(ScreenMatchMode, ScreenMatchMode, _matchMode)
SCALER_SETTER(PhysicalUnit, Unit, _physicalUnit)
SCALER_SETTER(FallbackScreenDPI, float, _fallbackScreenDPI)
SCALER_SETTER(DefaultSpriteDPI, float, _defaultSpriteDPI)
SCALER_SETTER(DynamicPixelsPerUnit, float, _dynamicPixelsPerUnit)
#undef SCALER_SETTER

void CanvasScaler::SetMatchWidthOrHeight(float value) {
    _matchWidthOrHeight = Mathf::Clamp01(value);
    if (IsActiveAndEnabled()) Handle();
}

Canvas* CanvasScaler::TargetCanvas() const {
    return GetComponent<Canvas>();
}

Vector2 CanvasScaler::ScreenSize() const {
    if (Canvas* c = TargetCanvas()) {
        // The pixel area does not depend on the scale factor, so a factor computed from it does
        // not feed back into the next calculation.
        engine::Rect r = c->PixelRect();
        return {r.width, r.height};
    }
    return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

void CanvasScaler::WhenEnabled() {
    detail::UiSystem::Add(detail::Ui().scalers, this);
    Handle();
}

void CanvasScaler::WhenDisabled() {
    detail::UiSystem::Remove(detail::Ui().scalers, this);
    if (Canvas* c = TargetCanvas()) {
        // 1 and 100 are the values a canvas starts with.
        c->SetScaleFactor(1);
        c->SetReferencePixelsPerUnit(100);
    }
}

void CanvasScaler::Handle() {
    Canvas* c = TargetCanvas();
    // A nested canvas reports its root's values, so its own would go unread.
    if (!c || !c->IsRootCanvas()) return;
    if (c->GetRenderMode() == RenderMode::WorldSpace) {
        HandleWorldCanvas();
        return;
    }
    switch (_scaleMode) {
        case ScaleMode::ConstantPixelSize:
            HandleConstantPixelSize();
            break;
        case ScaleMode::ScaleWithScreenSize:
            HandleScaleWithScreenSize();
            break;
        case ScaleMode::ConstantPhysicalSize:
            HandleConstantPhysicalSize();
            break;
    }
}

void CanvasScaler::HandleWorldCanvas() {
    ApplyScaleFactor(_dynamicPixelsPerUnit);
    ApplyReferencePixelsPerUnit(_referencePixelsPerUnit);
}

void CanvasScaler::HandleConstantPixelSize() {
    ApplyScaleFactor(_scaleFactor);
    ApplyReferencePixelsPerUnit(_referencePixelsPerUnit);
}

void CanvasScaler::HandleScaleWithScreenSize() {
    Vector2 screen = ScreenSize();
    float factor = 1;
    // A side of zero or less would make the ratios or logarithms meaningless, so the factor then
    // stays 1.
    if (_referenceResolution.x > 0 && _referenceResolution.y > 0 && screen.x > 0 && screen.y > 0) {
        switch (_matchMode) {
            case ScreenMatchMode::MatchWidthOrHeight: {
                // Blending in log space keeps a 2x-wider and a 2x-taller screen symmetric.
                float logWidth = std::log2(screen.x / _referenceResolution.x);
                float logHeight = std::log2(screen.y / _referenceResolution.y);
                // A 1920x1080 screen against a 960x1080 reference gives logs of 1 and 0; matching
                // at 0.5 yields 2 to the power 0.5, about 1.41.
                factor = std::pow(2.0f, Mathf::Lerp(logWidth, logHeight, _matchWidthOrHeight));
                break;
            }
            case ScreenMatchMode::Expand:
                // The smaller ratio, 1 in that case, keeps the canvas at least as large as the
                // reference on both axes.
                factor = Mathf::Min(screen.x / _referenceResolution.x, screen.y / _referenceResolution.y);
                break;
            case ScreenMatchMode::Shrink:
                // The larger ratio, 2 in that case, keeps the canvas no larger than the reference
                // on either axis.
                factor = Mathf::Max(screen.x / _referenceResolution.x, screen.y / _referenceResolution.y);
                break;
        }
    }
    ApplyScaleFactor(factor);
    ApplyReferencePixelsPerUnit(_referencePixelsPerUnit);
}

void CanvasScaler::HandleConstantPhysicalSize() {
    float dpi = Screen::Dpi();
    // Written this way round so that NaN uses the fallback too, like zero and negative values.
    if (!(dpi > 0)) dpi = _fallbackScreenDPI;
    float target = 1;
    switch (_physicalUnit) {
        case Unit::Centimeters:
            target = 2.54f;
            break;
        case Unit::Millimeters:
            target = 25.4f;
            break;
        case Unit::Inches:
            target = 1;
            break;
        case Unit::Points:
            target = 72;
            break;
        case Unit::Picas:
            target = 6;
            break;
    }
    // Pixels per chosen unit: 96 dpi in points gives 96 / 72, about 1.33.
    ApplyScaleFactor(dpi / target);
    // In points, with a sprite density of 96, a reference of 100 becomes 75.
    ApplyReferencePixelsPerUnit(_referencePixelsPerUnit * target / _defaultSpriteDPI);
}

void CanvasScaler::ApplyScaleFactor(float factor) {
    Canvas* c = TargetCanvas();
    // Setting the factor places the canvas again, so an unchanged one is skipped.
    if (c && c->ScaleFactor() != factor) c->SetScaleFactor(factor);
}

void CanvasScaler::ApplyReferencePixelsPerUnit(float ppu) {
    Canvas* c = TargetCanvas();
    if (c) c->SetReferencePixelsPerUnit(ppu);
}

}  // namespace engine
