/*
 * Computes a camera's projection, view and pixel rect, converts points between world, viewport and
 * screen space, and runs the per-frame rendering of enabled cameras. Enabled cameras sit in a
 * per-engine CameraState; the first one enabled hooks RenderFrame into the Render phase, which
 * sorts them by depth and calls Render on each. Render raises the delegates around a software draw
 * into the target texture or the screen capture. The conversions all go through PixelRect,
 * ProjectionMatrix and WorldToCameraMatrix, so a set aspect or matrix affects them too. Delegates
 * may disable or destroy cameras mid-frame, hence the weak Refs and repeated checks.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneDraw.h"

namespace engine {

namespace {

// The engine's cameras and camera-wide settings.
struct CameraState {
    std::vector<Ref<Camera>> enabled;  // in the order they were enabled
    std::function<Vector2Int()> screenSize;
    Delegate<void(Camera&)> anyPreRender;
    Delegate<void(Camera&)> anyPostRender;
    // Set once RenderFrame is hooked and not cleared here, so disabling and enabling cameras again
    // does not add a second hook.
    bool hooked = false;
};

// Null when there is no current engine; callers then do nothing or return a default.
CameraState* State() {
    Engine* e = Engine::CurrentOrNull();
    return e ? &e->GetRegistry().Get<CameraState>() : nullptr;
}

// Prunes refs to destroyed cameras from the shared list, then returns those active and enabled.
// The pointers hold only until a callback can destroy something.
std::vector<Camera*> LiveCameras(CameraState& s) {
    std::erase_if(s.enabled, [](const Ref<Camera>& c) { return !c; });
    std::vector<Camera*> out;
    for (auto& ref : s.enabled)
        if (ref->IsActiveAndEnabled()) out.push_back(ref.Get());
    return out;
}

// The Render phase: every enabled camera renders once, lowest depth first, then renderers learn
// whether any of them saw them.
void RenderFrame() {
    CameraState* s = State();
    if (!s) return;
    std::vector<Camera*> cameras = LiveCameras(*s);
    // Stable, so cameras of equal depth keep the order they were enabled in: depths 0, -1, 0
    // render as the second, first, third.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->Depth() < b->Depth(); });
    // Weak refs again, because one camera's callbacks may destroy another that is still waiting in
    // this list.
    std::vector<Ref<Camera>> refs(cameras.begin(), cameras.end());
    std::vector<Camera*> rendered;
    for (auto& ref : refs) {
        Camera* c = ref.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;  // a callback may have disabled or destroyed it
        c->Render();
        // The camera's own callbacks may have destroyed it during Render, and UpdateVisibility
        // must not be handed a dead one.
        if (Exists(c)) rendered.push_back(c);
    }
    Renderer::UpdateVisibility(rendered);
}

// The perspective divide; with w of 0 the xyz pass through undivided instead of becoming infinite.
Vector3 Homogeneous(const Vector4& v) {
    if (v.w == 0.0f) return {v.x, v.y, v.z};
    return {v.x / v.w, v.y / v.w, v.z / v.w};
}

}  // namespace

// Spelled out by hand, so a new setting must be added here too. _renderCount and _rendering are
// left at their defaults: a copy made during a render callback is not itself rendering and may
// call Render.
Camera::Camera(const Camera& other)
    : Component(other),
      onPreCull(other.onPreCull),
      onPreRender(other.onPreRender),
      onPostRender(other.onPostRender),
      onRendered(other.onRendered),
      _fieldOfView(other._fieldOfView),
      _orthographic(other._orthographic),
      _orthographicSize(other._orthographicSize),
      _near(other._near),
      _far(other._far),
      _aspect(other._aspect),
      _aspectSet(other._aspectSet),
      _depth(other._depth),
      _clearFlags(other._clearFlags),
      _backgroundColor(other._backgroundColor),
      _cullingMask(other._cullingMask),
      _depthTextureMode(other._depthTextureMode),
      _allowHDR(other._allowHDR),
      _allowMSAA(other._allowMSAA),
      _targetTexture(other._targetTexture),
      _rect(other._rect),
      _projection(other._projection),
      _projectionSet(other._projectionSet),
      _worldToCamera(other._worldToCamera),
      _worldToCameraSet(other._worldToCameraSet) {}

Camera* Camera::Main() {
    CameraState* s = State();
    if (!s) return nullptr;
    for (Camera* c : LiveCameras(*s))
        if (c->CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
    CameraState* s = State();
    return s ? LiveCameras(*s) : std::vector<Camera*>{};
}

void Camera::WhenEnabled() {
    CameraState* s = State();
    if (!s) return;
    s->enabled.push_back(this);
    if (!s->hooked) {
        s->hooked = true;
        Engine::Current().AddPhaseHook(FramePhase::Render, &RenderFrame);
    }
}

void Camera::WhenDisabled() {
    // Dead refs are swept out along with this camera.
    if (CameraState* s = State())
        std::erase_if(s->enabled, [this](const Ref<Camera>& c) { return !c || c.Get() == this; });
}

void Camera::SetFieldOfView(float degrees) {
    // At 0 or 180 degrees the tangent of the half angle is zero or unbounded and gives no usable
    // projection, so both ends are kept away.
    _fieldOfView = Mathf::Clamp(degrees, 0.00001f, 179.0f);
}

float Camera::Aspect() const {
    if (_aspectSet) return _aspect;
    engine::Rect r = PixelRect();
    // The default 1080x1920 screen with a full rect gives 0.5625; a rect with no height falls back
    // to 1 rather than dividing by zero.
    return r.height > 0 ? r.width / r.height : 1.0f;
}

void Camera::SetAspect(float aspect) {
    // Written as a negation so that NaN is refused as well; a refused value leaves the earlier
    // aspect in force.
    if (!(aspect > 0) || !std::isfinite(aspect)) {
        Debug::LogError("Camera.aspect must be positive");
        return;
    }
    _aspect = aspect;
    _aspectSet = true;
}

void Camera::SetScreenSizeSource(std::function<Vector2Int()> source) {
    if (CameraState* s = State()) s->screenSize = std::move(source);
}

Vector2Int Camera::ScreenSize() {
    CameraState* s = State();
    if (s && s->screenSize) return s->screenSize();
    return {1080, 1920};
}

Vector2Int Camera::TargetSize() const {
    if (RenderTexture* t = GetTargetTexture()) return {t->Width(), t->Height()};
    return ScreenSize();
}

// Clamps the edges rather than the size, so a rect hanging off the target loses the part outside.
// On a 1080-wide target, x -0.25 with width 0.5 has edges 0 and 0.25, giving pixels 0 to 270. A
// rect wholly outside ends up with zero size.
engine::Rect Camera::PixelRect() const {
    Vector2Int size = TargetSize();
    float w = static_cast<float>(size.x), h = static_cast<float>(size.y);
    float x0 = Mathf::Clamp01(_rect.XMin()), x1 = Mathf::Clamp01(_rect.XMax());
    float y0 = Mathf::Clamp01(_rect.YMin()), y1 = Mathf::Clamp01(_rect.YMax());
    return {x0 * w, y0 * h, Mathf::Max(0.0f, x1 - x0) * w, Mathf::Max(0.0f, y1 - y0) * h};
}

// Stored as fractions of the current target, so the viewport scales if the target size changes
// later. An empty target would mean dividing by zero, so the call is then ignored.
void Camera::SetPixelRect(const engine::Rect& pixels) {
    Vector2Int size = TargetSize();
    if (size.x <= 0 || size.y <= 0) return;
    float w = static_cast<float>(size.x), h = static_cast<float>(size.y);
    _rect = {pixels.x / w, pixels.y / h, pixels.width / w, pixels.height / h};
}

int Camera::PixelWidth() const {
    return Mathf::RoundToInt(PixelRect().width);
}
int Camera::PixelHeight() const {
    return Mathf::RoundToInt(PixelRect().height);
}

Matrix4x4 Camera::ProjectionMatrix() const {
    if (_projectionSet) return _projection;
    float aspect = Aspect();
    if (_orthographic) {
        // Size 5 at aspect 0.5625 spans -2.8125 to 2.8125 across and -5 to 5 up.
        float h = _orthographicSize, w = h * aspect;
        return Matrix4x4::Ortho(-w, w, -h, h, _near, _far);
    }
    return Matrix4x4::Perspective(_fieldOfView, aspect, _near, _far);
}

void Camera::SetProjectionMatrix(const Matrix4x4& m) {
    _projection = m;
    _projectionSet = true;
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    if (_worldToCameraSet) return _worldToCamera;
    // The transform's forward is +z while camera space looks down -z; the flip is applied last,
    // after the inverse has brought the point into local space.
    Matrix4x4 flip = Matrix4x4::Scale(Vector3(1, 1, -1));
    Transform* t = GetTransform();
    if (!t) return flip;
    // Scale does not affect the view.
    return flip * Matrix4x4::TRS(t->Position(), t->Rotation(), Vector3::One()).Inverse();
}

void Camera::SetWorldToCameraMatrix(const Matrix4x4& m) {
    _worldToCamera = m;
    _worldToCameraSet = true;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world, MonoOrStereoscopicEye) const {
    Vector3 cam = WorldToCameraMatrix().MultiplyPoint3x4(world);
    Vector4 clip = ProjectionMatrix() * Vector4(cam.x, cam.y, cam.z, 1.0f);
    Vector3 ndc = Homogeneous(clip);
    // Maps -1..1 to 0..1. z comes from camera space, not from clip depth, so it is a distance in
    // world units, and it is negative for a point behind the camera; callers should check it
    // before using x and y.
    return {(ndc.x + 1.0f) * 0.5f, (ndc.y + 1.0f) * 0.5f, -cam.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world, MonoOrStereoscopicEye eye) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world, eye));
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
    engine::Rect r = PixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    engine::Rect r = PixelRect();
    // An empty viewport yields 0 on that axis instead of a division by zero.
    float x = r.width != 0 ? (s.x - r.x) / r.width : 0.0f;
    float y = r.height != 0 ? (s.y - r.y) / r.height : 0.0f;
    return {x, y, s.z};
}

// Unprojects the viewport point at both ends of clip depth and interpolates between them, which
// works for perspective, orthographic and set matrices alike. With near 0.3, far 1000 and v.z 10,
// t is 9.7 / 999.7, about 0.0097. t is not clamped, so depths outside near..far extrapolate.
Vector3 Camera::ViewportToCameraSpace(const Vector3& v) const {
    Matrix4x4 inv = ProjectionMatrix().Inverse();
    float nx = v.x * 2.0f - 1.0f, ny = v.y * 2.0f - 1.0f;
    Vector3 nearP = Homogeneous(inv * Vector4(nx, ny, -1.0f, 1.0f));
    Vector3 farP = Homogeneous(inv * Vector4(nx, ny, 1.0f, 1.0f));
    // Along the line through the point, find where the distance in front of the camera is v.z.
    float dn = -nearP.z, df = -farP.z;
    // Equal depths leave no line to interpolate along and would divide by zero.
    if (df == dn) return nearP;
    float t = (v.z - dn) / (df - dn);
    return nearP + (farP - nearP) * t;
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport, MonoOrStereoscopicEye) const {
    return CameraToWorldMatrix().MultiplyPoint3x4(ViewportToCameraSpace(viewport));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen, MonoOrStereoscopicEye eye) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen), eye);
}

// The z of the given point is ignored: the ray runs from its position on the near plane towards
// the one on the far plane.
Ray Camera::ViewportPointToRay(const Vector3& viewport, MonoOrStereoscopicEye eye) const {
    Vector3 a = ViewportToWorldPoint(Vector3(viewport.x, viewport.y, _near), eye);
    Vector3 b = ViewportToWorldPoint(Vector3(viewport.x, viewport.y, _far), eye);
    return Ray(a, b - a);
}

Ray Camera::ScreenPointToRay(const Vector3& screen, MonoOrStereoscopicEye eye) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen), eye);
}

bool Camera::IsVisible(const Vector3& mn, const Vector3& mx) const {
    return IsBoxInView(ProjectionMatrix() * WorldToCameraMatrix(), mn, mx);
}

// Works in clip space without dividing by w, so corners behind the camera need no special case.
// The answer is conservative: a box outside the view but not wholly beyond one single plane still
// counts as in view.
bool Camera::IsBoxInView(const Matrix4x4& m, const Vector3& mn, const Vector3& mx) {
    // Outside when every corner lies beyond the same clip plane. The corners share their
    // coordinates, so each product is made once and summed in the order m * corner sums it.
    const float xs[2] = {mn.x, mx.x}, ys[2] = {mn.y, mx.y}, zs[2] = {mn.z, mx.z};
    // The matrix columns scaled by the min (0) and max (1) coordinate of each axis; the fourth
    // column is added per corner below.
    Vector4 px[2], py[2], pz[2];
    for (int k = 0; k < 2; ++k) {
        px[k] = {m.m00 * xs[k], m.m10 * xs[k], m.m20 * xs[k], m.m30 * xs[k]};
        py[k] = {m.m01 * ys[k], m.m11 * ys[k], m.m21 * ys[k], m.m31 * ys[k]};
        pz[k] = {m.m02 * zs[k], m.m12 * zs[k], m.m22 * zs[k], m.m32 * zs[k]};
    }
    int outside[6] = {0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 8; ++i) {
        // The three bits of i pick min or max per axis: i = 5 (binary 101) takes max x, min y, max
        // z.
        const Vector4 &a = px[i & 1], &b = py[(i >> 1) & 1], &c = pz[(i >> 2) & 1];
        const Vector4 p(a.x + b.x + c.x + m.m03, a.y + b.y + c.y + m.m13, a.z + b.z + c.z + m.m23,
                        a.w + b.w + c.w + m.m33);
        const int beyond[6] = {p.x < -p.w, p.x > p.w, p.y < -p.w, p.y > p.w, p.z < -p.w, p.z > p.w};
        // A corner inside every plane: no plane has all eight beyond it.
        if (!(beyond[0] | beyond[1] | beyond[2] | beyond[3] | beyond[4] | beyond[5])) return true;
        for (int k = 0; k < 6; ++k) outside[k] += beyond[k];
    }
    for (int n : outside)
        if (n == 8) return false;
    return true;
}

Delegate<void(Camera&)>& Camera::AnyPreRender() {
    static Delegate<void(Camera&)> none;  // no engine: a sink nobody raises
    CameraState* s = State();
    // Cleared on each call, so handlers added while there is no engine do not pile up in the
    // shared static.
    return s ? s->anyPreRender : (none = nullptr, none);
}

Delegate<void(Camera&)>& Camera::AnyPostRender() {
    static Delegate<void(Camera&)> none;
    CameraState* s = State();
    return s ? s->anyPostRender : (none = nullptr, none);
}

// Raises onPreCull, onPreRender and AnyPreRender, draws, then raises onPostRender, AnyPostRender
// and onRendered. The weak self ref is tested between steps because a handler may destroy this
// camera.
void Camera::Render() {
    // Stops a handler from rendering the same camera again; rendering a different camera from a
    // handler is still allowed.
    if (_rendering) {
        Debug::LogError("Camera '" + Name() + "': recursive rendering is not supported");
        return;
    }
    _rendering = true;
    Ref<Camera> self(this);
    ++_renderCount;
    if (onPreCull) onPreCull(*this);
    if (self && onPreRender) onPreRender(*this);
    if (self) {
        if (CameraState* s = State(); s && s->anyPreRender) s->anyPreRender(*this);
    }
    if (!self) {
        _rendering = false;  // destroyed objects keep their memory until the end of the frame
        return;
    }
    // Looked up after the pre-render handlers, so a target they assign is used in this same
    // render.
    if (RenderTexture* target = GetTargetTexture()) {
        detail::DrawCamera(*this, *target);
        target->NoteRendered();
    } else if (RenderTexture* screen = detail::ScreenCaptureTarget()) {
        // With neither a target nor a screen capture nothing is drawn, yet the delegates still run
        // and the render count still rises.
        detail::DrawCamera(*this, *screen);
    }
    if (onPostRender) onPostRender(*this);
    if (self) {
        if (CameraState* s = State(); s && s->anyPostRender) s->anyPostRender(*this);
    }
    if (self && onRendered) onRendered(*this);
    _rendering = false;
}

}  // namespace engine
