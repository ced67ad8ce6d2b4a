#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderTexture.h"

namespace engine {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

// Extra textures a camera is asked to produce (flags).
enum class DepthTextureMode { None = 0, Depth = 1, DepthNormals = 2, MotionVectors = 4 };

// Which eye a point conversion is for; headless cameras are mono, so it is accepted and ignored.
enum class MonoOrStereoscopicEye { Left = 0, Right = 1, Mono = 2 };

// A camera: projection state, viewport, target and the world/viewport/screen conversions.
//
// Coordinates: viewport (0, 0) is the bottom-left and (1, 1) the top-right of the camera's
// viewport; screen points are pixels from the bottom-left of the screen (or target texture); the
// z of a screen or viewport point is the distance in world units in front of the camera. Camera
// space looks down -z (the world-to-camera matrix flips z of the transform's local space).
//
// Rendering is software: `Render()` raises the render delegates and draws into the target
// texture: the clear by the clear flags, the mesh renderers on layers in the culling mask
// (opaque ones with a depth test, then transparent queues back to front), then the canvases it
// shows (camera-space canvases whose camera it is, world-space canvases on visible layers).
// Without a target texture the camera draws only while `Screenshot` renders the screen. Every
// enabled camera also renders once per frame in the Render phase, in increasing depth order,
// after which renderers' visibility is updated.
class Camera : public Component {
public:
    Camera() = default;
    Camera(const Camera& other);

    // The first enabled camera tagged "MainCamera" whose object is active, or null.
    static Camera* Main();
    // Every enabled camera on an active object, in the order they were enabled.
    static std::vector<Camera*> AllCameras();
    static int AllCamerasCount() { return static_cast<int>(AllCameras().size()); }

    // Perspective: vertical field of view in degrees.
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees);
    bool Orthographic() const { return _orthographic; }
    void SetOrthographic(bool orthographic) { _orthographic = orthographic; }
    // Half the vertical size of the view volume in world units.
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }
    float NearClipPlane() const { return _near; }
    void SetNearClipPlane(float d) { _near = d; }
    float FarClipPlane() const { return _far; }
    void SetFarClipPlane(float d) { _far = d; }
    // Width over height of the pixel rect unless set; `ResetAspect` returns to the computed value.
    float Aspect() const;
    void SetAspect(float aspect);
    void ResetAspect() { _aspectSet = false; }

    // Render order: lower depth renders first (and is drawn over by higher ones).
    float Depth() const { return _depth; }
    void SetDepth(float depth) { _depth = depth; }
    CameraClearFlags ClearFlags() const { return _clearFlags; }
    void SetClearFlags(CameraClearFlags flags) { _clearFlags = flags; }
    Color BackgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(const Color& c) { _backgroundColor = c; }
    int CullingMask() const { return _cullingMask; }
    void SetCullingMask(int mask) { _cullingMask = mask; }
    engine::DepthTextureMode GetDepthTextureMode() const { return _depthTextureMode; }
    void SetDepthTextureMode(engine::DepthTextureMode mode) { _depthTextureMode = mode; }
    bool AllowHDR() const { return _allowHDR; }
    void SetAllowHDR(bool v) { _allowHDR = v; }
    bool AllowMSAA() const { return _allowMSAA; }
    void SetAllowMSAA(bool v) { _allowMSAA = v; }

    // Held weakly: a destroyed texture makes the camera render to the screen again.
    RenderTexture* GetTargetTexture() const { return _targetTexture.Get(); }
    void SetTargetTexture(RenderTexture* target) { _targetTexture = target; }

    // The normalised viewport rect (default (0, 0, 1, 1)).
    engine::Rect Rect() const { return _rect; }
    void SetRect(const engine::Rect& r) { _rect = r; }
    // The viewport in pixels of the target texture, or of the screen without one; the normalised
    // rect is clamped to the target first.
    engine::Rect PixelRect() const;
    void SetPixelRect(const engine::Rect& pixels);
    int PixelWidth() const;
    int PixelHeight() const;
    // The full size of what the camera renders into (target texture or screen).
    Vector2Int TargetSize() const;

    // Projection: the computed one unless set; `ResetProjectionMatrix` returns to computed.
    Matrix4x4 ProjectionMatrix() const;
    void SetProjectionMatrix(const Matrix4x4& m);
    void ResetProjectionMatrix() { _projectionSet = false; }
    // World to camera space (camera looks down -z); the transform's unless set.
    Matrix4x4 WorldToCameraMatrix() const;
    void SetWorldToCameraMatrix(const Matrix4x4& m);
    void ResetWorldToCameraMatrix() { _worldToCameraSet = false; }
    Matrix4x4 CameraToWorldMatrix() const { return WorldToCameraMatrix().Inverse(); }

    Vector3 WorldToScreenPoint(const Vector3& world,
                               MonoOrStereoscopicEye eye = MonoOrStereoscopicEye::Mono) const;
    Vector3 WorldToViewportPoint(const Vector3& world,
                                 MonoOrStereoscopicEye eye = MonoOrStereoscopicEye::Mono) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen,
                               MonoOrStereoscopicEye eye = MonoOrStereoscopicEye::Mono) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport,
                                 MonoOrStereoscopicEye eye = MonoOrStereoscopicEye::Mono) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // Rays start on the near plane and point away from the camera through the point.
    Ray ScreenPointToRay(const Vector3& screen,
                         MonoOrStereoscopicEye eye = MonoOrStereoscopicEye::Mono) const;
    Ray ViewportPointToRay(const Vector3& viewport,
                           MonoOrStereoscopicEye eye = MonoOrStereoscopicEye::Mono) const;

    // Whether an axis-aligned box lies (partly) inside this camera's view volume.
    bool IsVisible(const Vector3& boundsMin, const Vector3& boundsMax) const;
    // The same test against a projection × view matrix computed once for many boxes.
    static bool IsBoxInView(const Matrix4x4& projectionView, const Vector3& boundsMin, const Vector3& boundsMax);

    // Renders once now (whether or not the camera is enabled).
    void Render();
    int RenderCount() const { return _renderCount; }

    // Raised around each render of this camera.
    Delegate<void(Camera&)> onPreCull;
    Delegate<void(Camera&)> onPreRender;
    Delegate<void(Camera&)> onPostRender;
    Delegate<void(Camera&)> onRendered;
    // Raised around every camera's render (the engine-wide camera events).
    static Delegate<void(Camera&)>& AnyPreRender();
    static Delegate<void(Camera&)>& AnyPostRender();

    // The screen size used by cameras without a target texture, per engine. Until the input
    // module's Screen reports one, it is a portrait 1080x1920 phone; the input module (or a test)
    // swaps the source here. A null source restores the default.
    static void SetScreenSizeSource(std::function<Vector2Int()> source);
    static Vector2Int ScreenSize();

    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    // Viewport (x, y in 0..1) and camera-space depth to a camera-space point.
    Vector3 ViewportToCameraSpace(const Vector3& viewport) const;

    float _fieldOfView = 60.0f;
    bool _orthographic = false;
    float _orthographicSize = 5.0f;
    float _near = 0.3f;
    float _far = 1000.0f;
    float _aspect = 1.0f;
    bool _aspectSet = false;
    float _depth = 0.0f;
    CameraClearFlags _clearFlags = CameraClearFlags::Skybox;
    Color _backgroundColor{0.192156866f, 0.301960796f, 0.474509805f, 0.0196078438f};
    int _cullingMask = -1;
    engine::DepthTextureMode _depthTextureMode = engine::DepthTextureMode::None;
    bool _allowHDR = true;
    bool _allowMSAA = true;
    Ref<RenderTexture> _targetTexture;
    engine::Rect _rect{0, 0, 1, 1};
    Matrix4x4 _projection;
    bool _projectionSet = false;
    Matrix4x4 _worldToCamera;
    bool _worldToCameraSet = false;
    int _renderCount = 0;
    bool _rendering = false;
};

}  // namespace engine
