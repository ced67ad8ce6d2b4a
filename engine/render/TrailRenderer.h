#pragma once
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

// A trail behind a moving object: while emitting, each frame that the object has moved at least
// the minimum vertex distance adds its position; points older than `Time()` seconds (game time)
// drop off.
class TrailRenderer : public Renderer {
public:
    TrailRenderer() = default;
    TrailRenderer(const TrailRenderer&) = default;

    float Time() const { return _time; }
    void SetTime(float seconds) { _time = seconds; }
    bool Emitting() const { return _emitting; }
    void SetEmitting(bool emitting) { _emitting = emitting; }
    float MinVertexDistance() const { return _minVertexDistance; }
    void SetMinVertexDistance(float d) { _minVertexDistance = d; }
    float StartWidth() const { return _startWidth; }
    void SetStartWidth(float w) { _startWidth = w; }
    float EndWidth() const { return _endWidth; }
    void SetEndWidth(float w) { _endWidth = w; }
    float WidthMultiplier() const { return _widthMultiplier; }
    void SetWidthMultiplier(float m) { _widthMultiplier = m; }
    Color StartColor() const { return _startColor; }
    void SetStartColor(const Color& c) { _startColor = c; }
    Color EndColor() const { return _endColor; }
    void SetEndColor(const Color& c) { _endColor = c; }

    // Removes every point of the trail; the next frame starts a new one where the object is.
    void Clear() {
        _points.clear();
        _hasLast = false;
    }
    int PositionCount() const { return static_cast<int>(_points.size()); }
    Vector3 GetPosition(int index) const;
    // Adds a point now, emitting or not.
    void AddPosition(const Vector3& position);

    Bounds GetBounds() const override;

    void EachFrame() override;

private:
    struct Point {
        Vector3 position;
        double time;
    };
    std::vector<Point> _points;
    Vector3 _last;
    bool _hasLast = false;
    float _time = 5.0f;
    bool _emitting = true;
    float _minVertexDistance = 0.1f;
    float _startWidth = 1.0f;
    float _endWidth = 1.0f;
    float _widthMultiplier = 1.0f;
    Color _startColor = Color::White();
    Color _endColor = Color::White();
};

}  // namespace engine
