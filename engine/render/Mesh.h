#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// Triangle geometry: positions, optional per-vertex uvs and colours, and a triangle index list.
// Front faces wind clockwise as seen by the viewer; the renderer skips back faces.
class Mesh : public Object {
public:
    Mesh() = default;
    Mesh(const Mesh&) = default;

    // A 1 x 1 quad in the xy plane, centred on the origin, facing -z, uvs (0, 0) bottom-left.
    static std::shared_ptr<Mesh> CreateQuad();
    // A 1 x 1 x 1 cube centred on the origin, four vertices per face.
    static std::shared_ptr<Mesh> CreateCube();
    // A sphere of diameter 1 centred on the origin.
    static std::shared_ptr<Mesh> CreateSphere();
    // A capsule along y, 2 high and 1 across, centred on the origin.
    static std::shared_ptr<Mesh> CreateCapsule();
    // A capped cylinder along y, 2 high and 1 across, centred on the origin.
    static std::shared_ptr<Mesh> CreateCylinder();
    // A 10 x 10 plane in xz, centred on the origin, facing +y, made of 10 x 10 squares.
    static std::shared_ptr<Mesh> CreatePlane();

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    const std::vector<Vector3>& Vertices() const { return _vertices; }
    // New positions; uvs and colours of another length are dropped, and so are the triangles
    // when one points past the new vertices. Bounds follow.
    void SetVertices(std::vector<Vector3> vertices);
    const std::vector<Vector2>& Uv() const { return _uv; }
    // Refused (logged) unless there is one uv per vertex.
    void SetUv(std::vector<Vector2> uv);
    const std::vector<Color>& Colors() const { return _colors; }
    // Refused (logged) unless there is one colour per vertex.
    void SetColors(std::vector<Color> colors);
    const std::vector<int>& Triangles() const { return _triangles; }
    // Refused (logged) when the count is not a multiple of 3 or an index is out of range.
    void SetTriangles(std::vector<int> triangles);
    int VertexCount() const { return static_cast<int>(_vertices.size()); }

    // Local-space bounds of the vertices.
    const Bounds& GetBounds() const { return _bounds; }
    void RecalculateBounds();
    void Clear();

private:
    std::string _name;
    std::vector<Vector3> _vertices;
    std::vector<Vector2> _uv;
    std::vector<Color> _colors;
    std::vector<int> _triangles;
    Bounds _bounds{Vector3(0, 0, 0), Vector3(0, 0, 0)};
};

}  // namespace engine
