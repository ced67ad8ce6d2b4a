#include "engine/render/SceneDraw.h"

#include <algorithm>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"

namespace engine::detail {

namespace {

struct DrawState {
    Ref<RenderTexture> screen;
    std::vector<float> depth;  // reused between renders
};

DrawState* State() {
    Engine* e = Engine::CurrentOrNull();
    return e ? &e->GetRegistry().Get<DrawState>() : nullptr;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

bool IsUnlit(const Material* m) {
    if (!m) return false;
    std::string_view n = m->ShaderName();
    return StartsWith(n, "Unlit/") || StartsWith(n, "UI/") || StartsWith(n, "Sprites/") ||
           StartsWith(n, "Hidden/");
}

struct MeshDraw {
    MeshRenderer* renderer;
    Mesh* mesh;
    Material* material;
    int queue;
    float distance;
};

void DrawMesh(const MeshDraw& d, const Camera& camera, const Matrix4x4& viewProj, RasterTarget& t) {
    Transform* tr = d.renderer->GetTransform();
    Matrix4x4 model = tr ? tr->LocalToWorldMatrix() : Matrix4x4::Identity();
    const Mesh& mesh = *d.mesh;
    const Material* mat = d.material;
    Color tint = Color::White();
    const Texture* texture = nullptr;
    Vector2 texScale(1, 1), texOffset(0, 0);
    if (mat && mat->HasProperty("_Color")) tint = mat->GetColor("_Color");
    if (mat && mat->HasProperty("_MainTex")) {
        texture = mat->GetMainTexture().get();
        texScale = mat->MainTextureScale();
        texOffset = mat->MainTextureOffset();
    }
    bool lit = !IsUnlit(mat);
    RasterState state;
    state.cullBack = true;
    state.depthTest = true;
    state.depthWrite = d.queue <= Shader::QueueAlphaTest + 50;
    state.blend = state.depthWrite ? BlendMode::Opaque : BlendMode::Alpha;
    Vector3 eye = camera.GetTransform() ? camera.GetTransform()->Position() : Vector3(0, 0, 0);
    Vector3 forward = camera.GetTransform() ? camera.GetTransform()->Forward() : Vector3(0, 0, 1);
    const auto& v = mesh.Vertices();
    const auto& uv = mesh.Uv();
    const auto& colors = mesh.Colors();
    const auto& tri = mesh.Triangles();
    std::vector<Vector3> world(v.size());
    std::vector<RasterVertex> rv(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        world[i] = model.MultiplyPoint3x4(v[i]);
        rv[i].clip = viewProj * Vector4(world[i].x, world[i].y, world[i].z, 1.0f);
        Vector2 tc = uv.empty() ? Vector2(0, 0) : uv[i];
        rv[i].uv = Vector2(tc.x * texScale.x + texOffset.x, tc.y * texScale.y + texOffset.y);
        rv[i].color = colors.empty() ? Color::White() : colors[i];
    }
    for (size_t k = 0; k + 2 < tri.size(); k += 3) {
        auto ia = static_cast<size_t>(tri[k]), ib = static_cast<size_t>(tri[k + 1]),
             ic = static_cast<size_t>(tri[k + 2]);
        float shade = 1.0f;
        if (lit) {
            // Flat shading: the whole face takes the cosine of its normal to the viewer.
            Vector3 n = Vector3::Cross(world[ib] - world[ia], world[ic] - world[ia]).Normalized();
            Vector3 toEye = camera.Orthographic()
                                ? -forward
                                : (eye - (world[ia] + world[ib] + world[ic]) / 3.0f).Normalized();
            shade = 0.3f + 0.7f * std::max(0.0f, Vector3::Dot(n, toEye));
        }
        Color faceTint = tint * Color(shade, shade, shade, 1.0f);
        DrawTriangle(t, state, rv[ia], rv[ib], rv[ic], [&](Vector2 p, const Color& vc, int, int, Color& out) {
            out = SampleTexture(texture, p) * vc * faceTint;
            return true;
        });
    }
}

}  // namespace

RenderTexture* ScreenCaptureTarget() {
    DrawState* s = State();
    return s ? s->screen.Get() : nullptr;
}

void SetScreenCaptureTarget(RenderTexture* target) {
    if (DrawState* s = State()) s->screen = target;
}

void DrawCamera(Camera& camera, RenderTexture& target) {
    DrawState* s = State();
    if (!s || !target.Create()) return;
    RasterTarget t;
    t.pixels = &target.MutableData();
    t.width = target.Width();
    t.height = target.Height();
    t.viewport = camera.PixelRect();
    t.x1 = t.width;
    t.y1 = t.height;
    t.Clip(t.viewport);
    switch (camera.ClearFlags()) {
        case CameraClearFlags::Skybox:
        case CameraClearFlags::SolidColor: {
            Color32 c(camera.BackgroundColor());
            ClearTarget(t, &c, false);
            break;
        }
        default:
            break;
    }
    Matrix4x4 view = camera.WorldToCameraMatrix();
    Matrix4x4 viewProj = camera.ProjectionMatrix() * view;
    std::vector<MeshDraw> draws;
    for (Renderer* r : Renderer::EnabledRenderers()) {
        auto* mr = dynamic_cast<MeshRenderer*>(r);
        if (!mr) continue;
        SceneObject* o = mr->GetSceneObject();
        if (!o || !(camera.CullingMask() & (1 << (o->Layer() & 31)))) continue;
        auto* filter = o->GetComponent<MeshFilter>();
        Mesh* mesh = filter ? filter->SharedMesh().get() : nullptr;
        if (!mesh || mesh->Triangles().empty()) continue;
        const auto& mats = mr->SharedMaterials();
        Material* mat = mats.empty() ? nullptr : mats[0].get();
        int queue = mat ? mat->RenderQueue() : Shader::QueueGeometry;
        float distance = -view.MultiplyPoint3x4(mr->GetBounds().center).z;
        draws.push_back({mr, mesh, mat, queue, distance});
    }
    // Opaque first in queue order, then transparent ones back to front.
    std::stable_sort(draws.begin(), draws.end(), [](const MeshDraw& a, const MeshDraw& b) {
        bool ta = a.queue > Shader::QueueAlphaTest + 50, tb = b.queue > Shader::QueueAlphaTest + 50;
        if (ta != tb) return !ta;
        if (a.queue != b.queue) return a.queue < b.queue;
        return ta && a.distance > b.distance;
    });
    // Depth only matters once a mesh is drawn; canvases alone draw in order.
    if (!draws.empty()) {
        s->depth.assign(static_cast<size_t>(t.width) * static_cast<size_t>(t.height), 1.0f);
        t.depth = &s->depth;
    }
    for (const MeshDraw& d : draws) DrawMesh(d, camera, viewProj, t);
    PaintCanvases(&camera, t);
}

}  // namespace engine::detail
