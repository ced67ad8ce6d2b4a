/*
 * Finds how canvases nest, sizes and places the root ones, and answers for nested ones from their
 * root. Scale factor, pixel area and event camera are read through the root canvas, found by
 * climbing from canvas to canvas with cached lookups. Setters that affect placement store their
 * value and place the canvas at once, which does nothing for disabled, world-space or nested
 * canvases. Enabling lists a canvas in the shared UI state that the painter goes through.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/SceneObject.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

Canvas::Canvas(const Canvas& other) = default;
Canvas::~Canvas() = default;

void Canvas::SetRenderMode(engine::RenderMode mode) {
    _renderMode = mode;
    UpdatePlacement();
}

Camera* Canvas::WorldCamera() const {
    return _worldCamera.Get();
}

void Canvas::SetWorldCamera(Camera* camera) {
    _worldCamera = camera;
    UpdatePlacement();
}

void Canvas::SetPlaneDistance(float distance) {
    _planeDistance = distance;
    UpdatePlacement();
}

float Canvas::ScaleFactor() const {
    const Canvas* root = RootCanvas();
    return (root && root != this) ? root->ScaleFactor() : _scaleFactor;
}

void Canvas::SetScaleFactor(float factor) {
    if (!(factor > 0)) factor = 1;  // also catches NaN
    _scaleFactor = factor;
    UpdatePlacement();
}

float Canvas::ReferencePixelsPerUnit() const {
    const Canvas* root = RootCanvas();
    return (root && root != this) ? root->ReferencePixelsPerUnit() : _referencePixelsPerUnit;
}

namespace {
// The nearest enabled canvas strictly above `o`.
Canvas* CanvasAbove(const SceneObject* o) {
    // Starting at the parent keeps a canvas from finding itself or another canvas on its own
    // object.
    Transform* t = o ? o->GetTransform()->Parent() : nullptr;
    for (; t; t = t->Parent()) {
        for (Canvas* c : t->GetSceneObject()->GetComponents<Canvas>())
            if (c->Enabled()) return c;
    }
    return nullptr;
}

// The nearest enabled canvas strictly above `c`'s object.
Canvas* Above(const Canvas* c, const LineageCache<Canvas*>& cache) {
    const SceneObject* o = c->GetSceneObject();
    return o ? cache.Get(*o, [o] { return CanvasAbove(o); }) : nullptr;
}
}  // namespace

bool Canvas::IsRootCanvas() const {
    return Above(this, _above) == nullptr;
}

Canvas* Canvas::RootCanvas() const {
    auto walk = [this] {
        const Canvas* c = this;
        while (Canvas* up = Above(c, c->_above)) c = up;
        return const_cast<Canvas*>(c);
    };
    const SceneObject* o = GetSceneObject();
    // The walk ends at this canvas when nothing lies above, so the result is not null and callers
    // can use it unchecked.
    return o ? _root.Get(*o, walk) : walk();
}

const Canvas* Canvas::SortingRoot() const {
    const Canvas* c = this;
    // An override ends the climb: with root A, nested B overriding and C inside B, C sorts with B,
    // not with A.
    while (!c->_overrideSorting) {
        Canvas* up = Above(c, c->_above);
        if (!up) break;
        c = up;
    }
    return c;
}

Camera* Canvas::EventCamera() const {
    const Canvas* root = RootCanvas();
    switch (root->_renderMode) {
        case engine::RenderMode::ScreenSpaceOverlay:
            return nullptr;
        case engine::RenderMode::ScreenSpaceCamera:
            return root->_worldCamera.Get();
        case engine::RenderMode::WorldSpace:
            // Only world-space canvases fall back to the main camera; a camera-space one without a
            // camera gets null, like an overlay.
            return root->_worldCamera ? root->_worldCamera.Get() : Camera::Main();
    }
    return nullptr;
}

engine::Rect Canvas::PixelRect() const {
    const Canvas* root = RootCanvas();
    if (root->_renderMode != engine::RenderMode::ScreenSpaceOverlay && root->_worldCamera)
        return root->_worldCamera->PixelRect();
    return {0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

void Canvas::UpdatePlacement() {
    if (!IsActiveAndEnabled() || _renderMode == engine::RenderMode::WorldSpace || !IsRootCanvas()) return;
    RectTransform* rt = GetRectTransform();
    if (!rt) return;
    float s = _scaleFactor;
    Camera* cam = _renderMode == engine::RenderMode::ScreenSpaceCamera ? _worldCamera.Get() : nullptr;
    engine::Rect pixels = PixelRect();
    // Each canvas unit spans s pixels: a 1920x1080 area at factor 2 gives a 960x540 rect, which
    // the scale of 2 stretches back to full size.
    Vector2 size(pixels.width / s, pixels.height / s);
    rt->Set(Vector2::Zero(), Vector2::Zero(), Vector2(0.5f, 0.5f), rt->AnchoredPosition(), size);
    if (!cam) {
        rt->SetLocalScale(Vector3(s, s, s));
        rt->SetRotation(Quaternion::Identity());
        rt->SetPosition(Vector3(pixels.Center().x, pixels.Center().y, 0));
        return;
    }
    // Fill the camera's view at the plane distance.
    Vector2 c = pixels.Center();
    Vector3 top = cam->ScreenToWorldPoint(Vector3(c.x, pixels.YMax(), _planeDistance));
    Vector3 bottom = cam->ScreenToWorldPoint(Vector3(c.x, pixels.YMin(), _planeDistance));
    float worldHeight = (top - bottom).Magnitude();
    // World units per pixel times s: a view 10 units high over 1080 pixels at factor 2 gives a k
    // of about 0.0185, so the 540-unit rect spans 10. An area without height uses 1 to avoid
    // dividing by zero.
    float k = pixels.height > 0 ? worldHeight / pixels.height * s : 1.0f;
    rt->SetLocalScale(Vector3(k, k, k));
    rt->SetRotation(cam->GetTransform()->Rotation());
    rt->SetPosition(cam->ScreenToWorldPoint(Vector3(c.x, c.y, _planeDistance)));
}

void Canvas::WhenCreated() {
    UIBehaviour::WhenCreated();
}

void Canvas::WhenEnabled() {
    auto& ui = detail::Ui();
    detail::UiSystem::Add(ui.canvases, this);
    // Taken anew on each enable, so a canvas switched off and on again draws above others of equal
    // sorting order.
    _renderOrder = ui.nextRenderOrder++;
    UpdatePlacement();
}

void Canvas::WhenDisabled() {
    detail::UiSystem::Remove(detail::Ui().canvases, this);
}

void Canvas::WhenDestroyed() {
    detail::UiSystem::Remove(detail::Ui().canvases, this);
}

void Canvas::ForceUpdateCanvases() {
    detail::Ui().ForceUpdate();
}

Delegate<void()>& Canvas::WillRenderCanvases() {
    return detail::Ui().willRenderCanvases;
}

}  // namespace engine
