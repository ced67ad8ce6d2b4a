#pragma once
#include <mutex>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

// Editor gizmos and debug lines. Nothing is drawn headless; what was asked for is recorded so
// tests can read it.
class DebugDraw {
public:
    enum class Kind { Line, WireBox, SolidBox, WireSphere, Ray };
    struct Shape {
        Kind kind;
        Vector3 a;  // start, or centre
        Vector3 b;  // end, size, or direction; sphere: (radius, 0, 0)
        Color color;
        float duration;
    };

    void Line(const Vector3& from, const Vector3& to, const Color& color = Color::White(),
              float duration = 0);
    void Ray(const Vector3& from, const Vector3& direction, const Color& color = Color::White(),
             float duration = 0);
    void WireBox(const Vector3& center, const Vector3& size, const Color& color = Color::White());
    void SolidBox(const Vector3& center, const Vector3& size, const Color& color = Color::White());
    void WireSphere(const Vector3& center, float radius, const Color& color = Color::White());

    std::vector<Shape> Shapes() const;
    void Clear();

    // The current engine's recorder.
    static DebugDraw& Current();

private:
    void Add(Shape s);
    mutable std::mutex _mutex;
    std::vector<Shape> _shapes;
};

// Named profiler sections: no-ops here, kept so the code reads as it does on a device.
class ProfilerMarker {
public:
    explicit constexpr ProfilerMarker(const char* name) : _name(name) {}
    struct Scope {
        ~Scope() = default;
    };
    void Begin() const {}
    void End() const {}
    Scope Auto() const { return {}; }
    const char* Name() const { return _name; }

private:
    const char* _name;
};

}  // namespace engine
