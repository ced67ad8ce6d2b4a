#include "engine/render/Mesh.h"

#include <algorithm>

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
