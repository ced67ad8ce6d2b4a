#pragma once
#include <string>

#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Rect.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Camera;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// The root of a UI tree. A root canvas in screen space sizes and places itself to cover the
// screen (overlay, or a camera-space canvas without a camera) or its camera's view at the plane
// distance, at its scale factor; a world-space canvas keeps the rect it is given. Nested
// canvases draw with their root unless they override sorting.
class Canvas : public UIBehaviour {
public:
    Canvas() = default;
    Canvas(const Canvas& other);
    ~Canvas() override;

    engine::RenderMode GetRenderMode() const { return _renderMode; }
    void SetRenderMode(engine::RenderMode mode);
    Camera* WorldCamera() const;
    void SetWorldCamera(Camera* camera);
    float PlaneDistance() const { return _planeDistance; }
    void SetPlaneDistance(float distance);

    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    bool OverrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool value) { _overrideSorting = value; }
    int SortingLayerID() const { return _sortingLayerID; }
    void SetSortingLayerID(int id) { _sortingLayerID = id; }
    const std::string& SortingLayerName() const { return _sortingLayerName; }
    void SetSortingLayerName(std::string name) { _sortingLayerName = std::move(name); }
    int TargetDisplay() const { return _targetDisplay; }
    void SetTargetDisplay(int display) { _targetDisplay = display; }
    bool PixelPerfect() const { return _pixelPerfect; }
    void SetPixelPerfect(bool value) { _pixelPerfect = value; }

    // Canvas units per screen pixel; nested canvases report their root's.
    float ScaleFactor() const;
    void SetScaleFactor(float factor);
    float ReferencePixelsPerUnit() const;
    void SetReferencePixelsPerUnit(float ppu) { _referencePixelsPerUnit = ppu; }

    bool IsRootCanvas() const;
    // The outermost enabled canvas above (this one when it is a root).
    Canvas* RootCanvas() const;
    // Draw order among root canvases of equal sorting order: later ones draw on top.
    int RenderOrder() const { return _renderOrder; }
    // The canvas (this or an ancestor) whose sorting order and draw order this canvas uses.
    const Canvas* SortingRoot() const;
    // The screen area the canvas covers, in pixels.
    engine::Rect PixelRect() const;
    // The camera its screen points are seen through: none for overlay.
    Camera* EventCamera() const;

    // Scalers, canvas placement and pending layout, at once.
    static void ForceUpdateCanvases();
    // Raised at the end of every canvas update, before the frame renders.
    static Delegate<void()>& WillRenderCanvases();

    // Places and sizes a root screen-space canvas (the UI step calls this every frame).
    void UpdatePlacement();
    unsigned UiTraits() const override { return IsCanvas; }

protected:
    void WhenCreated() override;
    void WhenEnabled() override;
    void WhenDisabled() override;
    void WhenDestroyed() override;

private:
    engine::RenderMode _renderMode = engine::RenderMode::ScreenSpaceOverlay;
    Ref<Camera> _worldCamera;
    float _planeDistance = 100;
    int _sortingOrder = 0;
    bool _overrideSorting = false;
    int _sortingLayerID = 0;
    std::string _sortingLayerName = "Default";
    int _targetDisplay = 0;
    bool _pixelPerfect = false;
    float _scaleFactor = 1;
    float _referencePixelsPerUnit = 100;
    int _renderOrder = 0;
    // The nearest enabled canvas above this one's object, and the outermost, asked every frame.
    LineageCache<Canvas*> _above;
    LineageCache<Canvas*> _root;
};

}  // namespace engine
