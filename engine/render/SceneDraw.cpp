#include "engine/render/SceneDraw.h"

#include <algorithm>
#include <string_view>
#include <utility>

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
    std::vector<float> depth;           // reused between renders
    std::vector<Color32> supersampled;  // the anti-aliased targets' large copy, reused too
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

// The shade of an untextured face: the vertex colour times the face's tint.
struct TintVertexColour {
    static constexpr bool kVertexColourOnly = true;
    Color tint;
    bool operator()(Vector2, const Color& vc, int, int, Color& out) const {
        out = vc * tint;
        return true;
    }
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
    const TextureSampler sampler(texture);
    const bool white = sampler.IsWhite();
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
    // A mirrored view or model (a negative determinant) turns every winding over on screen; the
    // faces are drawn in the swapped order so that the ones toward the viewer stay front faces.
    const bool mirrored = (viewProj * model).Determinant() < 0;
    const bool mirroredModel = model.Determinant() < 0;
    // Reused from draw to draw: a frame draws many meshes.
    thread_local std::vector<Vector3> world;
    thread_local std::vector<RasterVertex> rv;
    world.resize(v.size());
    rv.resize(v.size());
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
            if (mirroredModel) n = -n;
            Vector3 toEye = camera.Orthographic()
                                ? -forward
                                : (eye - (world[ia] + world[ib] + world[ic]) / 3.0f).Normalized();
            shade = 0.3f + 0.7f * std::max(0.0f, Vector3::Dot(n, toEye));
        }
        Color faceTint = tint * Color(shade, shade, shade, 1.0f);
        if (mirrored) std::swap(ib, ic);
        if (white) {
            // An opaque white sample leaves the vertex colour as it is (1 x c is c).
            DrawTriangle(t, state, rv[ia], rv[ib], rv[ic], TintVertexColour{faceTint});
        } else {
            DrawTriangle(t, state, rv[ia], rv[ib], rv[ic], [&](Vector2 p, const Color& vc, int, int, Color& out) {
                out = sampler.Sample(p) * vc * faceTint;
                return true;
            });
        }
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

namespace {

// Samples per pixel side for a target's anti-aliasing sample count: the smallest square grid
// with at least that many samples (2 and 4 give 2 x 2, 8 gives 3 x 3). A grid, not a sparse
// pattern, because the rasterizer fills pixel centres: rendering the grid's larger image and
// averaging each block is the software equivalent of multisampling plus its resolve.
int SamplesPerSide(int antiAliasing) {
    int side = 1;
    while (side * side < antiAliasing) ++side;
    return side;
}

// Each pixel of `t` becomes the mean of its side x side block of `big` (rounded per channel).
void Resolve(const std::vector<Color32>& big, int side, RasterTarget& t) {
    const int bigWidth = t.width * side;
    const int n = side * side;
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x) {
            int r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < side; ++sy)
                for (int sx = 0; sx < side; ++sx) {
                    const Color32& c = big[static_cast<size_t>((y * side + sy) * bigWidth + x * side + sx)];
                    r += c.r;
                    g += c.g;
                    b += c.b;
                    a += c.a;
                }
            (*t.pixels)[static_cast<size_t>(y * t.width + x)] =
                Color32(static_cast<uint8_t>((r + n / 2) / n), static_cast<uint8_t>((g + n / 2) / n),
                        static_cast<uint8_t>((b + n / 2) / n), static_cast<uint8_t>((a + n / 2) / n));
        }
}

}  // namespace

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
    // Only a target that asks for anti-aliasing gets it, and only its meshes: the canvases are
    // painted afterwards at the target's own size, as before.
    const int side = SamplesPerSide(target.AntiAliasing());
    if (!draws.empty() && side > 1) {
        // The large copy starts as the cleared (or kept) target, each pixel repeated over its
        // block, so that pixels no mesh covers resolve to exactly what they were.
        RasterTarget big;
        big.width = t.width * side;
        big.height = t.height * side;
        s->supersampled.resize(static_cast<size_t>(big.width) * static_cast<size_t>(big.height));
        for (int y = 0; y < big.height; ++y)
            for (int x = 0; x < big.width; ++x)
                s->supersampled[static_cast<size_t>(y * big.width + x)] =
                    (*t.pixels)[static_cast<size_t>((y / side) * t.width + x / side)];
        big.pixels = &s->supersampled;
        const float k = static_cast<float>(side);
        big.viewport = Rect(t.viewport.x * k, t.viewport.y * k, t.viewport.width * k, t.viewport.height * k);
        big.x1 = big.width;
        big.y1 = big.height;
        big.Clip(big.viewport);
        s->depth.assign(static_cast<size_t>(big.width) * static_cast<size_t>(big.height), 1.0f);
        big.depth = &s->depth;
        for (const MeshDraw& d : draws) DrawMesh(d, camera, viewProj, big);
        Resolve(s->supersampled, side, t);
    } else if (!draws.empty()) {
        // Depth only matters once a mesh is drawn; canvases alone draw in order.
        s->depth.assign(static_cast<size_t>(t.width) * static_cast<size_t>(t.height), 1.0f);
        t.depth = &s->depth;
        for (const MeshDraw& d : draws) DrawMesh(d, camera, viewProj, t);
    }
    PaintLabels3D(camera, t, draws.empty() ? nullptr : &s->depth, side);
    PaintCanvases(&camera, t);
}

}  // namespace engine::detail
