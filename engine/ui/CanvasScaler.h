#pragma once
#include "engine/math/Vector2.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Canvas;

// Sets the scale factor of the root canvas on its object: a constant factor, one that makes a
// reference resolution fill the screen, or one that keeps physical sizes. Runs when enabled,
// when a setting changes and every frame. Subclasses can change how the factor is computed.
class CanvasScaler : public UIBehaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };
    enum class Unit { Centimeters, Millimeters, Inches, Points, Picas };

    ScaleMode UiScaleMode() const { return _scaleMode; }
    void SetUiScaleMode(ScaleMode mode);
    float ScaleFactor() const { return _scaleFactor; }
    void SetScaleFactor(float factor);
    float ReferencePixelsPerUnit() const { return _referencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float ppu);
    Vector2 ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vector2 resolution);
    ScreenMatchMode GetScreenMatchMode() const { return _matchMode; }
    void SetScreenMatchMode(ScreenMatchMode mode);
    // 0 matches the width, 1 the height, in between a blend (in log space).
    float MatchWidthOrHeight() const { return _matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float value);
    Unit PhysicalUnit() const { return _physicalUnit; }
    void SetPhysicalUnit(Unit unit);
    float FallbackScreenDPI() const { return _fallbackScreenDPI; }
    void SetFallbackScreenDPI(float dpi);
    float DefaultSpriteDPI() const { return _defaultSpriteDPI; }
    void SetDefaultSpriteDPI(float dpi);
    float DynamicPixelsPerUnit() const { return _dynamicPixelsPerUnit; }
    void SetDynamicPixelsPerUnit(float ppu);

    // Recomputes and applies the factor now.
    void Refresh() { Handle(); }

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;

    // The computation: dispatches on the canvas's render mode and the scale mode.
    virtual void Handle();
    virtual void HandleWorldCanvas();
    virtual void HandleConstantPixelSize();
    virtual void HandleScaleWithScreenSize();
    virtual void HandleConstantPhysicalSize();
    // Apply a result to the canvas.
    void ApplyScaleFactor(float factor);
    void ApplyReferencePixelsPerUnit(float ppu);
    Canvas* TargetCanvas() const;
    // The screen size the canvas covers, in pixels.
    Vector2 ScreenSize() const;

private:
    ScaleMode _scaleMode = ScaleMode::ConstantPixelSize;
    float _scaleFactor = 1;
    float _referencePixelsPerUnit = 100;
    Vector2 _referenceResolution{800, 600};
    ScreenMatchMode _matchMode = ScreenMatchMode::MatchWidthOrHeight;
    float _matchWidthOrHeight = 0;
    Unit _physicalUnit = Unit::Points;
    float _fallbackScreenDPI = 96;
    float _defaultSpriteDPI = 96;
    float _dynamicPixelsPerUnit = 1;
};

}  // namespace engine
