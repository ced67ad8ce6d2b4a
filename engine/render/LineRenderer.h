#pragma once
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

// A polyline through its positions (world space or the object's local space) with a width and a
// colour from start to end.
class LineRenderer : public Renderer {
public:
    LineRenderer() = default;
    LineRenderer(const LineRenderer&) = default;

    int PositionCount() const { return static_cast<int>(_positions.size()); }
    // Growing adds points at the origin; shrinking drops from the end.
    void SetPositionCount(int count);
    // Out-of-range indices log an error (the getter then reads zero).
    Vector3 GetPosition(int index) const;
    void SetPosition(int index, const Vector3& position);
    const std::vector<Vector3>& GetPositions() const { return _positions; }
    // Replaces the points; the count becomes the array's size.
    void SetPositions(std::vector<Vector3> positions);

    float StartWidth() const { return _startWidth; }
    void SetStartWidth(float w) { _startWidth = w; }
    float EndWidth() const { return _endWidth; }
    void SetEndWidth(float w) { _endWidth = w; }
    float WidthMultiplier() const { return _widthMultiplier; }
    void SetWidthMultiplier(float m) { _widthMultiplier = m; }
    // Optional width along the line (0..1); when set it replaces start/end widths.
    const AnimationCurve& WidthCurve() const { return _widthCurve; }
    void SetWidthCurve(AnimationCurve curve) {
        _widthCurve = std::move(curve);
        _hasWidthCurve = true;
    }
    // Width at a point of the line, multiplier included.
    float WidthAt(float t) const;

    Color StartColor() const { return _startColor; }
    void SetStartColor(const Color& c) { _startColor = c; }
    Color EndColor() const { return _endColor; }
    void SetEndColor(const Color& c) { _endColor = c; }

    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    bool UseWorldSpace() const { return _useWorldSpace; }
    void SetUseWorldSpace(bool v) { _useWorldSpace = v; }

    // Around the points (padded by half the widest width); the local bounds without points.
    Bounds GetBounds() const override;

private:
    std::vector<Vector3> _positions{Vector3(0, 0, 0), Vector3(0, 0, 1)};
    float _startWidth = 1.0f;
    float _endWidth = 1.0f;
    float _widthMultiplier = 1.0f;
    AnimationCurve _widthCurve;
    bool _hasWidthCurve = false;
    Color _startColor = Color::White();
    Color _endColor = Color::White();
    bool _loop = false;
    bool _useWorldSpace = true;
};

}  // namespace engine
