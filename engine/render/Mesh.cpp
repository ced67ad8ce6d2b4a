#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<Mesh> Mesh::CreateQuad() {
    auto m = std::make_shared<Mesh>();
    m->SetName("Quad");
    m->SetVertices({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}});
    m->SetUv({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    m->SetTriangles({0, 3, 1, 3, 0, 2});
    return m;
}

std::shared_ptr<Mesh> Mesh::CreateCube() {
    auto m = std::make_shared<Mesh>();
    m->SetName("Cube");
    std::vector<Vector3> v;
    std::vector<Vector2> uv;
    std::vector<int> tri;
    // Each face: its normal n and two in-plane axes (right, up) as seen from outside.
    const Vector3 faces[6][3] = {
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    };
    for (const auto& f : faces) {
        int base = static_cast<int>(v.size());
        Vector3 c = f[0] * 0.5f, r = f[1] * 0.5f, u = f[2] * 0.5f;
        v.push_back(c - r - u), v.push_back(c + r - u), v.push_back(c - r + u), v.push_back(c + r + u);
        uv.insert(uv.end(), {{0, 0}, {1, 0}, {0, 1}, {1, 1}});
        tri.insert(tri.end(), {base, base + 3, base + 1, base + 3, base, base + 2});
    }
    m->SetVertices(std::move(v));
    m->SetUv(std::move(uv));
    m->SetTriangles(std::move(tri));
    return m;
}

namespace {

constexpr int kAround = 24;  // segments around the y axis of round primitives

struct Geometry {
    std::vector<Vector3> v;
    std::vector<Vector2> uv;
    std::vector<int> tri;

    std::shared_ptr<Mesh> Make(const char* name) {
        auto m = std::make_shared<Mesh>();
        m->SetName(name);
        m->SetVertices(std::move(v));
        m->SetUv(std::move(uv));
        m->SetTriangles(std::move(tri));
        return m;
    }
};

// One point of a profile turned around the y axis: its distance from the axis and its height.
struct ProfilePoint {
    float radius, y;
};

// The surface swept by a profile given from top to bottom. A triangle (a, b, c) faces the viewer
// when (b - a) x (c - a) points towards them; going round by increasing angle, the top ring's
// step and the drop to the ring below make that cross point outwards.
void Revolve(Geometry& g, const std::vector<ProfilePoint>& profile) {
    const int base = static_cast<int>(g.v.size());
    const int rings = static_cast<int>(profile.size());
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j <= kAround; ++j) {
            const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(j) / kAround;
            g.v.emplace_back(profile[i].radius * std::cos(a), profile[i].y, profile[i].radius * std::sin(a));
            g.uv.emplace_back(static_cast<float>(j) / kAround, 1 - static_cast<float>(i) / (rings - 1));
        }
    for (int i = 0; i + 1 < rings; ++i)
        for (int j = 0; j < kAround; ++j) {
            const int top = base + i * (kAround + 1) + j, below = top + kAround + 1;
            g.tri.insert(g.tri.end(), {top, top + 1, below, top + 1, below + 1, below});
        }
}

// A flat disc at height y facing +y (up) or -y.
void Cap(Geometry& g, float radius, float y, bool up) {
    const int centre = static_cast<int>(g.v.size());
    g.v.emplace_back(0, y, 0);
    g.uv.emplace_back(0.5f, 0.5f);
    for (int j = 0; j < kAround; ++j) {
        const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(j) / kAround;
        g.v.emplace_back(radius * std::cos(a), y, radius * std::sin(a));
        g.uv.emplace_back(0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a));
    }
    for (int j = 0; j < kAround; ++j) {
        const int p0 = centre + 1 + j, p1 = centre + 1 + (j + 1) % kAround;
        if (up)
            g.tri.insert(g.tri.end(), {centre, p1, p0});
        else
            g.tri.insert(g.tri.end(), {centre, p0, p1});
    }
}

// Points of a quarter circle of radius r around height cy, from the pole (top or bottom) to the
// equator or back, `steps` segments.
void Arc(std::vector<ProfilePoint>& out, float r, float cy, bool top, int steps) {
    for (int k = 0; k <= steps; ++k) {
        const float t = static_cast<float>(k) / steps * std::numbers::pi_v<float> / 2;
        if (top)
            out.push_back({r * std::sin(t), cy + r * std::cos(t)});
        else
            out.push_back({r * std::cos(t), cy - r * std::sin(t)});
    }
}

}  // namespace

std::shared_ptr<Mesh> Mesh::CreateSphere() {
    Geometry g;
    std::vector<ProfilePoint> profile;
    Arc(profile, 0.5f, 0, true, 6);
    profile.pop_back();  // the equator starts the lower half
    Arc(profile, 0.5f, 0, false, 6);
    Revolve(g, profile);
    return g.Make("Sphere");
}

std::shared_ptr<Mesh> Mesh::CreateCapsule() {
    Geometry g;
    std::vector<ProfilePoint> profile;
    Arc(profile, 0.5f, 0.5f, true, 6);
    Arc(profile, 0.5f, -0.5f, false, 6);
    Revolve(g, profile);
    return g.Make("Capsule");
}

std::shared_ptr<Mesh> Mesh::CreateCylinder() {
    Geometry g;
    // The side has its own rim vertices so the caps keep their hard edge.
    Revolve(g, {{0.5f, 1}, {0.5f, -1}});
    Cap(g, 0.5f, 1, true);
    Cap(g, 0.5f, -1, false);
    return g.Make("Cylinder");
}

std::shared_ptr<Mesh> Mesh::CreatePlane() {
    constexpr int kSquares = 10;
    Geometry g;
    for (int i = 0; i <= kSquares; ++i)
        for (int j = 0; j <= kSquares; ++j) {
            const float u = static_cast<float>(j) / kSquares, w = static_cast<float>(i) / kSquares;
            g.v.emplace_back(10 * u - 5, 0, 10 * w - 5);
            g.uv.emplace_back(u, w);
        }
    for (int i = 0; i < kSquares; ++i)
        for (int j = 0; j < kSquares; ++j) {
            const int a = i * (kSquares + 1) + j, b = a + kSquares + 1;  // b is a's neighbour in +z
            g.tri.insert(g.tri.end(), {a, b, a + 1, b, b + 1, a + 1});
        }
    return g.Make("Plane");
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    _vertices = std::move(vertices);
    if (_uv.size() != _vertices.size()) _uv.clear();
    if (_colors.size() != _vertices.size()) _colors.clear();
    int n = VertexCount();
    // Triangles that now point past the vertices would be unsafe to draw.
    if (std::any_of(_triangles.begin(), _triangles.end(), [n](int i) { return i >= n; })) _triangles.clear();
    RecalculateBounds();
}

void Mesh::SetUv(std::vector<Vector2> uv) {
    if (!uv.empty() && uv.size() != _vertices.size()) {
        Debug::LogError(
            "Mesh.uv is out of bounds. The supplied array needs to be the same size as the Mesh.vertices "
            "array.");
        return;
    }
    _uv = std::move(uv);
}

void Mesh::SetColors(std::vector<Color> colors) {
    if (!colors.empty() && colors.size() != _vertices.size()) {
        Debug::LogError(
            "Mesh.colors is out of bounds. The supplied array needs to be the same size as the Mesh.vertices "
            "array.");
        return;
    }
    _colors = std::move(colors);
}

void Mesh::SetTriangles(std::vector<int> triangles) {
    if (triangles.size() % 3 != 0) {
        Debug::LogError(
            "Failed setting triangles. The number of supplied triangle indices must be a multiple of 3.");
        return;
    }
    int n = VertexCount();
    if (std::any_of(triangles.begin(), triangles.end(), [n](int i) { return i < 0 || i >= n; })) {
        Debug::LogError("Failed setting triangles. Some indices are referencing out of bounds vertices.");
        return;
    }
    _triangles = std::move(triangles);
}

void Mesh::RecalculateBounds() {
    if (_vertices.empty()) {
        _bounds = Bounds(Vector3(0, 0, 0), Vector3(0, 0, 0));
        return;
    }
    Vector3 mn = _vertices[0], mx = _vertices[0];
    for (const Vector3& p : _vertices) mn = Vector3::Min(mn, p), mx = Vector3::Max(mx, p);
    _bounds = Bounds((mn + mx) * 0.5f, mx - mn);
}

void Mesh::Clear() {
    _vertices.clear();
    _uv.clear();
    _colors.clear();
    _triangles.clear();
    RecalculateBounds();
}

}  // namespace engine
