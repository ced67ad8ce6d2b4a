/*
 * Stores a rectangle as a corner and a size and derives the max edges and center from them on
 * demand. Sizes may be negative, which puts the max edge below the min edge. The plain Contains
 * and Overlaps take the edges as they stand, while the allowInverse overloads first pass the
 * rectangles through OrderMinMax. Setters differ in what they hold fixed, either the size or the
 * opposite edge, so the order of calls can matter.
 */
#pragma once
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

// Axis-aligned 2D rectangle: position (x, y) is the minimum corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_)
        : x(x_), y(y_), width(width_), height(height_) {}
    constexpr Rect(const Vector2& position, const Vector2& size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static constexpr Rect Zero() { return {}; }
    // The arguments are not sorted: an xmax below xmin produces a negative width.
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    constexpr float X() const { return x; }
    constexpr float Y() const { return y; }
    constexpr float Width() const { return width; }
    constexpr float Height() const { return height; }
    constexpr float XMin() const { return x; }
    constexpr float YMin() const { return y; }
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Position() const { return {x, y}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width / 2.0f, y + height / 2.0f}; }
    constexpr Vector2 Min() const { return {XMin(), YMin()}; }
    constexpr Vector2 Max() const { return {XMax(), YMax()}; }

    constexpr void SetX(float v) { x = v; }
    constexpr void SetY(float v) { y = v; }
    constexpr void SetWidth(float v) { width = v; }
    constexpr void SetHeight(float v) { height = v; }
    // Moving a min edge keeps the opposite edge in place.
    constexpr void SetXMin(float v) {
        // Must be read before x changes, since XMax is computed from x. With x = 2 and width = 4,
        // SetXMin(3) keeps the max at 6 and leaves width = 3.
        float oldMax = XMax();
        x = v;
        width = oldMax - x;
    }
    constexpr void SetYMin(float v) {
        float oldMax = YMax();
        y = v;
        height = oldMax - y;
    }
    // Changes the size alone; a value below x makes the width negative.
    constexpr void SetXMax(float v) { width = v - x; }
    constexpr void SetYMax(float v) { height = v - y; }
    constexpr void SetPosition(const Vector2& p) { x = p.x, y = p.y; }
    constexpr void SetSize(const Vector2& s) { width = s.x, height = s.y; }
    // Uses the current size, so when changing both, set the size first or the center will shift.
    constexpr void SetCenter(const Vector2& c) { x = c.x - width / 2.0f, y = c.y - height / 2.0f; }
    // Resizes, because the max corner stays put; SetPosition moves the whole rectangle instead.
    constexpr void SetMin(const Vector2& v) { SetXMin(v.x), SetYMin(v.y); }
    constexpr void SetMax(const Vector2& v) { SetXMax(v.x), SetYMax(v.y); }
    constexpr void Set(float x_, float y_, float width_, float height_) {
        x = x_, y = y_, width = width_, height = height_;
    }

    // Min edges inclusive, max edges exclusive. With allowInverse, negative sizes count too.
    constexpr bool Contains(const Vector2& p) const {
        // A zero or negative width or height leaves no value that passes both tests, so such a
        // rectangle contains nothing.
        return p.x >= XMin() && p.x < XMax() && p.y >= YMin() && p.y < YMax();
    }
    constexpr bool Contains(const Vector2& p, bool allowInverse) const {
        if (!allowInverse) return Contains(p);
        // The edge rule applies after reordering: x = 5 with width = -3 covers 2 inclusive to 5
        // exclusive.
        return OrderMinMax(*this).Contains(p);
    }
    // Strict overlap: rects that only share an edge do not overlap.
    constexpr bool Overlaps(const Rect& o) const {
        // A zero-size rectangle strictly inside another still counts as overlapping, though
        // Contains finds no point in it.
        return o.XMax() > XMin() && o.XMin() < XMax() && o.YMax() > YMin() && o.YMin() < YMax();
    }
    constexpr bool Overlaps(const Rect& o, bool allowInverse) const {
        if (!allowInverse) return Overlaps(o);
        // Both rectangles are reordered, so either one may have negative sizes.
        return OrderMinMax(*this).Overlaps(OrderMinMax(o));
    }

    // Point at normalised coordinates (0..1, clamped) and back.
    static constexpr Vector2 NormalizedToPoint(const Rect& r, const Vector2& n) {
        return {Mathf::Lerp(r.x, r.XMax(), n.x), Mathf::Lerp(r.y, r.YMax(), n.y)};
    }
    static constexpr Vector2 PointToNormalized(const Rect& r, const Vector2& p) {
        return {Mathf::InverseLerp(r.x, r.XMax(), p.x), Mathf::InverseLerp(r.y, r.YMax(), p.y)};
    }

    friend constexpr bool operator==(const Rect& a, const Rect& b) {
        // Exact comparison, unlike the approximate == of Vector2. An inverted rectangle differs
        // from its reordered form even though both cover the same area.
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    }
    friend constexpr bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }

private:
    // Works on its own copy, so the caller's rectangle is unchanged. The corner has to move before
    // the sign flips: x = 5, width = -3 becomes x = 2, width = 3.
    static constexpr Rect OrderMinMax(Rect r) {
        if (r.width < 0) r.x += r.width, r.width = -r.width;
        if (r.height < 0) r.y += r.height, r.height = -r.height;
        return r;
    }
};

}  // namespace engine
