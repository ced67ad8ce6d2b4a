#pragma once

namespace engine {

// Insets from the four edges of a rect, in canvas units.
struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;

    constexpr RectOffset() = default;
    constexpr RectOffset(int l, int r, int t, int b) : left(l), right(r), top(t), bottom(b) {}
    constexpr int Horizontal() const { return left + right; }
    constexpr int Vertical() const { return top + bottom; }
    friend constexpr bool operator==(const RectOffset&, const RectOffset&) = default;
};

}  // namespace engine
