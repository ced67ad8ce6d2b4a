#include "avatar/parts/PartStandInMesh.h"

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace avatar {

namespace {

using engine::Color;
using engine::Quaternion;
using engine::Vector3;

enum class Shape { Box, Sphere, Capsule, Cylinder };

// Primitives placed in one mesh, each in a colour of its own (the vertex colours).
class Pieces {
public:
    Pieces() : _box(engine::Mesh::CreateCube()), _sphere(engine::Mesh::CreateSphere()),
               _capsule(engine::Mesh::CreateCapsule()), _cylinder(engine::Mesh::CreateCylinder()) {}

    // A primitive `size` across on its own axes, centred at `at` and turned by `turn`.
    void Add(Shape shape, Vector3 at, Vector3 size, Color color, Quaternion turn = Quaternion::Identity()) {
        const engine::Mesh& unit = Unit(shape);
        const Vector3 unitSize = unit.GetBounds().Size();
        const engine::Matrix4x4 place = engine::Matrix4x4::TRS(
            at, turn, {size.x / unitSize.x, size.y / unitSize.y, size.z / unitSize.z});
        const int first = static_cast<int>(_vertices.size());
        for (const Vector3& v : unit.Vertices()) {
            _vertices.push_back(place.MultiplyPoint3x4(v));
            _colors.push_back(color);
        }
        for (int i : unit.Triangles()) _triangles.push_back(first + i);
    }

    // Left and right of the body alike.
    void AddPair(Shape shape, Vector3 at, Vector3 size, Color color, Quaternion turn = Quaternion::Identity()) {
        Add(shape, at, size, color, turn);
        Add(shape, {-at.x, at.y, at.z}, size, color, turn);
    }

    std::shared_ptr<engine::Mesh> Make(const std::string& name) {
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->SetName(name);
        mesh->SetVertices(std::move(_vertices));
        mesh->SetColors(std::move(_colors));
        mesh->SetTriangles(std::move(_triangles));
        return mesh;
    }

private:
    const engine::Mesh& Unit(Shape shape) const {
        switch (shape) {
            case Shape::Sphere: return *_sphere;
            case Shape::Capsule: return *_capsule;
            case Shape::Cylinder: return *_cylinder;
            case Shape::Box: break;
        }
        return *_box;
    }

    std::shared_ptr<engine::Mesh> _box, _sphere, _capsule, _cylinder;
    std::vector<Vector3> _vertices;
    std::vector<Color> _colors;
    std::vector<int> _triangles;
};

// FNV-1a: a stable hash of the name, the same on every machine and run.
uint32_t NameHash(const std::string& name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return h;
}

// What a name chooses: three yes-or-no extras, a hue and a proportion between 0 and 1.
struct Choice {
    explicit Choice(const std::string& name) {
        const uint32_t h = NameHash(name);
        for (int i = 0; i < 3; ++i) extra[i] = ((h >> i) & 1u) != 0;
        hue = static_cast<float>((h >> 8) & 1023u) / 1024.0f;
        amount = static_cast<float>((h >> 20) & 255u) / 255.0f;
    }
    bool extra[3] = {};
    float hue = 0;
    float amount = 0;
};

// Light colours, so that a part's material colour, which multiplies them, still shows.
Color Main(const Choice& c) { return Color::HSVToRGB(c.hue, 0.35f, 1.0f); }
Color Accent(const Choice& c) { return Color::HSVToRGB(c.hue + 0.5f - static_cast<float>(c.hue >= 0.5f), 0.45f, 0.8f); }
const Color kWhite{1, 1, 1, 1};
const Color kSkin{0.96f, 0.8f, 0.68f, 1};
const Color kDark{0.12f, 0.1f, 0.1f, 1};

// The body's measures, shared by the body and the parts that dress it.
constexpr float kHeadY = 1.55f, kHeadSize = 0.36f, kEyeY = 1.57f, kFaceZ = -0.18f;
constexpr float kChestY = 1.1f, kArmX = 0.25f, kLegX = 0.1f;
const Quaternion kFacingViewer = Quaternion::Euler(90, 0, 0);  // a cylinder's disc toward -z

void Top(Pieces& p, const Choice& c) {
    const Color main = Main(c);
    p.Add(Shape::Cylinder, {0, kChestY, 0}, {0.42f, 0.45f, 0.27f}, main);
    // Long or short sleeves over the arms.
    if (c.extra[0])
        p.AddPair(Shape::Capsule, {kArmX, 1.05f, 0}, {0.13f, 0.5f, 0.13f}, main);
    else
        p.AddPair(Shape::Capsule, {kArmX, 1.2f, 0}, {0.14f, 0.2f, 0.14f}, main);
    // A hood behind the head, or a collar.
    if (c.extra[1])
        p.Add(Shape::Sphere, {0, 1.45f, 0.14f}, {0.4f, 0.3f, 0.26f}, main);
    else
        p.Add(Shape::Cylinder, {0, 1.32f, 0}, {0.2f, 0.04f, 0.2f}, Accent(c));
    // Stripes, or a pocket.
    if (c.extra[2])
        for (float y : {0.97f, 1.1f, 1.23f}) p.Add(Shape::Cylinder, {0, y, 0}, {0.43f, 0.04f, 0.28f}, kWhite);
    else
        p.Add(Shape::Box, {0.08f, 1.0f, -0.135f}, {0.1f, 0.1f, 0.01f}, Accent(c));
}

void Bottom(Pieces& p, const Choice& c) {
    const Color main = Main(c);
    p.Add(Shape::Box, {0, 0.84f, 0}, {0.35f, 0.16f, 0.23f}, main);
    // Long legs or shorts, their length by the name.
    const float low = c.extra[0] ? 0.1f + 0.1f * c.amount : 0.5f + 0.1f * c.amount;
    p.AddPair(Shape::Cylinder, {kLegX, (low + 0.82f) / 2, 0}, {0.16f, 0.82f - low, 0.16f}, main);
    if (c.extra[1]) p.Add(Shape::Box, {0, 0.91f, 0}, {0.36f, 0.03f, 0.24f}, Accent(c));
}

void Shoes(Pieces& p, const Choice& c) {
    // Boots up the shin, or low shoes.
    const float h = c.extra[0] ? 0.2f + 0.1f * c.amount : 0.08f + 0.03f * c.amount;
    p.AddPair(Shape::Box, {kLegX, h / 2, -0.03f}, {0.13f, h, 0.25f}, Main(c));
    if (c.extra[1]) p.AddPair(Shape::Box, {kLegX, 0.015f, -0.03f}, {0.14f, 0.03f, 0.26f}, kWhite);
}

void Hair(Pieces& p, const Choice& c) {
    const Color main = Main(c);
    // A cap over the top and back of the head, leaving the face free.
    p.Add(Shape::Sphere, {0, 1.67f, 0.05f}, {0.4f, 0.24f + 0.08f * c.amount, 0.4f}, main);
    if (c.extra[0]) p.Add(Shape::Sphere, {0, 1.8f, 0.1f}, {0.17f, 0.17f, 0.17f}, main);        // a bun
    if (c.extra[1]) p.Add(Shape::Box, {0, 1.42f, 0.15f}, {0.36f, 0.34f, 0.1f}, main);          // long at the back
    if (c.extra[2]) p.Add(Shape::Box, {0, 1.68f, -0.15f}, {0.28f, 0.06f, 0.06f}, main);        // a fringe
}

void Hat(Pieces& p, const Choice& c) {
    const Color main = Main(c);
    if (c.extra[0]) {
        // A cone of narrowing rings with a ball on top.
        const int rings = 5;
        for (int i = 0; i < rings; ++i) {
            const float k = static_cast<float>(i) / rings;
            p.Add(Shape::Cylinder, {0, 1.72f + 0.06f * static_cast<float>(i), 0},
                  {0.3f * (1 - k) + 0.04f, 0.06f, 0.3f * (1 - k) + 0.04f}, i % 2 ? Accent(c) : main);
        }
        p.Add(Shape::Sphere, {0, 2.05f, 0}, {0.08f, 0.08f, 0.08f}, kWhite);
    } else {
        p.Add(Shape::Cylinder, {0, 1.8f, 0}, {0.34f, 0.14f + 0.08f * c.amount, 0.34f}, main);
        p.Add(Shape::Cylinder, {0, 1.71f, 0}, {0.52f, 0.02f, 0.52f}, Accent(c));
    }
}

void Eyewear(Pieces& p, const Choice& c) {
    // Dark lenses or clear ones, round or square, with a bridge between them.
    const Color lens = c.extra[1] ? kDark : Main(c);
    if (c.extra[0])
        p.AddPair(Shape::Box, {0.07f, kEyeY, kFaceZ - 0.025f}, {0.1f, 0.08f, 0.02f}, lens);
    else
        p.AddPair(Shape::Cylinder, {0.07f, kEyeY, kFaceZ - 0.025f}, {0.1f, 0.02f, 0.1f}, lens, kFacingViewer);
    p.Add(Shape::Box, {0, kEyeY + 0.01f, kFaceZ - 0.03f}, {0.05f, 0.015f, 0.015f}, Accent(c));
}

void Accessory(Pieces& p, const Choice& c) {
    // A ring round the neck with an end hanging in front.
    p.Add(Shape::Cylinder, {0, 1.31f, 0}, {0.26f, 0.08f, 0.26f}, Main(c));
    p.Add(Shape::Box, {0.06f, 1.17f - 0.05f * c.amount, -0.14f}, {0.07f, 0.24f, 0.03f}, c.extra[0] ? Accent(c) : Main(c));
}

void Face(Pieces& p, const Choice& c) {
    if (c.extra[0]) {
        // A beard round the chin.
        p.Add(Shape::Sphere, {0, 1.44f, -0.1f}, {0.28f, 0.14f + 0.06f * c.amount, 0.2f}, Main(c));
    } else {
        // Spots across both cheeks.
        for (float dx : {0.06f, 0.1f, 0.08f})
            p.AddPair(Shape::Sphere, {dx, 1.51f + (dx - 0.08f), -0.155f}, {0.025f, 0.025f, 0.025f}, Accent(c));
    }
}

void Costume(Pieces& p, const Choice& c) {
    const Color main = Main(c);
    p.Add(Shape::Capsule, {0, 0.95f, 0}, {0.62f, 1.9f, 0.46f}, main);
    // Ears or feelers on top, a tail at the back.
    if (c.extra[0])
        p.AddPair(Shape::Sphere, {0.15f, 1.88f, 0}, {0.14f, 0.14f, 0.08f}, Accent(c));
    else
        p.AddPair(Shape::Cylinder, {0.1f, 1.95f, 0}, {0.03f, 0.2f, 0.03f}, Accent(c));
    if (c.extra[1]) p.Add(Shape::Capsule, {0, 0.55f, 0.3f}, {0.14f, 0.5f, 0.14f}, main, Quaternion::Euler(60, 0, 0));
    // A window for the face.
    p.Add(Shape::Cylinder, {0, kHeadY, -0.23f}, {0.24f, 0.02f, 0.24f}, kSkin, kFacingViewer);
}

void Outfit(Pieces& p, const Choice& c) {
    const Color main = Main(c);
    if (c.extra[0]) {
        // A dress: the chest, then a skirt widening to the knees.
        p.Add(Shape::Cylinder, {0, kChestY, 0}, {0.42f, 0.45f, 0.27f}, main);
        for (int i = 0; i < 3; ++i)
            p.Add(Shape::Cylinder, {0, 0.8f - 0.13f * static_cast<float>(i), 0},
                  {0.42f + 0.08f * static_cast<float>(i), 0.14f, 0.3f + 0.06f * static_cast<float>(i)}, main);
    } else {
        // Dungarees: a bib with straps over the legs.
        p.Add(Shape::Box, {0, 1.0f, -0.02f}, {0.32f, 0.3f, 0.25f}, main);
        p.Add(Shape::Box, {0, 0.84f, 0}, {0.35f, 0.16f, 0.23f}, main);
        p.AddPair(Shape::Cylinder, {kLegX, 0.46f, 0}, {0.16f, 0.72f, 0.16f}, main);
        p.AddPair(Shape::Box, {0.1f, 1.22f, -0.11f}, {0.04f, 0.2f, 0.02f}, Accent(c));
    }
}

// Parts shown on the head's own renderer (eye shapes, brows, body art) and any other kind: a
// small mark of the part's colour at the chest, so that even these differ.
void Other(Pieces& p, const Choice& c) {
    p.Add(Shape::Sphere, {0, kChestY, -0.14f}, {0.1f + 0.05f * c.amount, 0.1f, 0.04f}, Main(c));
}

}  // namespace

std::shared_ptr<engine::Mesh> PartStandInMesh(const std::string& meshName) {
    const std::string kind = meshName.substr(0, meshName.find('_'));
    const Choice choice(meshName);
    Pieces p;
    if (kind == "top") Top(p, choice);
    else if (kind == "bottom") Bottom(p, choice);
    else if (kind == "shoes") Shoes(p, choice);
    else if (kind == "hair") Hair(p, choice);
    else if (kind == "hat") Hat(p, choice);
    else if (kind == "eyewear") Eyewear(p, choice);
    else if (kind == "accessory") Accessory(p, choice);
    else if (kind == "face") Face(p, choice);
    else if (kind == "costume") Costume(p, choice);
    else if (kind == "outfit") Outfit(p, choice);
    else Other(p, choice);
    return p.Make(meshName);
}

std::shared_ptr<engine::Mesh> BodyStandInMesh() {
    Pieces p;
    p.Add(Shape::Sphere, {0, kHeadY, 0}, {kHeadSize, kHeadSize * 1.05f, kHeadSize}, kSkin);
    p.AddPair(Shape::Sphere, {0.065f, kEyeY, kFaceZ + 0.005f}, {0.05f, 0.05f, 0.03f}, kDark);
    p.Add(Shape::Sphere, {0, 1.47f, kFaceZ + 0.01f}, {0.08f, 0.02f, 0.02f}, Color(0.8f, 0.35f, 0.35f, 1));
    p.Add(Shape::Cylinder, {0, 1.34f, 0}, {0.1f, 0.1f, 0.1f}, kSkin);
    p.Add(Shape::Capsule, {0, kChestY, 0}, {0.36f, 0.5f, 0.22f}, kSkin);
    p.AddPair(Shape::Capsule, {kArmX, 1.04f, 0}, {0.1f, 0.5f, 0.1f}, kSkin);
    p.AddPair(Shape::Sphere, {kArmX, 0.76f, 0}, {0.1f, 0.1f, 0.1f}, kSkin);
    p.Add(Shape::Box, {0, 0.83f, 0}, {0.3f, 0.14f, 0.2f}, kSkin);
    p.AddPair(Shape::Cylinder, {kLegX, 0.44f, 0}, {0.13f, 0.78f, 0.13f}, kSkin);
    return p.Make("Body");
}

}  // namespace avatar
