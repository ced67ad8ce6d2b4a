/*
 * Records requested debug shapes in a list instead of drawing them. The shape calls pack their
 * arguments into one Shape layout and pass it to Add, which shares a mutex with Shapes and Clear.
 */
#include "engine/core/DebugDraw.h"

#include "engine/core/Engine.h"

namespace engine {

// Bounded so that a debug loop left on does not grow memory without end.
constexpr size_t kMaxShapes = 100000;

void DebugDraw::Add(Shape s) {
    std::lock_guard lock(_mutex);
    // At the limit the oldest shape makes room: with 100000 stored, one leaves and one enters.
    if (_shapes.size() >= kMaxShapes) _shapes.erase(_shapes.begin());
    _shapes.push_back(s);
}

void DebugDraw::Line(const Vector3& from, const Vector3& to, const Color& color, float duration) {
    Add({Kind::Line, from, to, color, duration});
}
void DebugDraw::Ray(const Vector3& from, const Vector3& direction, const Color& color, float duration) {
    Add({Kind::Ray, from, direction, color, duration});
}
void DebugDraw::WireBox(const Vector3& center, const Vector3& size, const Color& color) {
    Add({Kind::WireBox, center, size, color, 0});
}
void DebugDraw::SolidBox(const Vector3& center, const Vector3& size, const Color& color) {
    Add({Kind::SolidBox, center, size, color, 0});
}
void DebugDraw::WireSphere(const Vector3& center, float radius, const Color& color) {
    Add({Kind::WireSphere, center, Vector3(radius, 0, 0), color, 0});
}

std::vector<DebugDraw::Shape> DebugDraw::Shapes() const {
    std::lock_guard lock(_mutex);
    // The copy is made under the lock, so later adds or clears do not alter the caller's list.
    return _shapes;
}

void DebugDraw::Clear() {
    std::lock_guard lock(_mutex);
    _shapes.clear();
}

DebugDraw& DebugDraw::Current() {
    return Engine::Current().Draw();
}

}  // namespace engine
