#pragma once
#include <cstdint>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

// One character of the built-in font: 9 rows of 5 pixels, row 0 at the top; bit 4 of a row is
// its leftmost pixel. Rows 0 to 6 stand on the baseline, rows 7 and 8 hold descenders.
struct Glyph {
    char character;
    uint8_t rows[9];
};

// The canvas's built-in bitmap font: printable ASCII, drawn in the Text metric's cells (half the
// font size wide, a line box of the text's line height), each glyph pixel size / 12 units square.
class BitmapFont {
public:
    static constexpr int kColumns = 5;
    static constexpr int kRows = 9;

    // The glyph of a character, or null (space and unknown characters draw nothing).
    static const Glyph* Find(unsigned char c);
    // The glyph box of the cell starting at x on a line whose box starts at lineBottom.
    static Rect GlyphRect(float x, float lineBottom, int fontSize, float lineHeight);
    // Whether a point of the glyph box (0..1 across it, y up) lies on a set pixel.
    static bool Covers(const Glyph& glyph, Vector2 p);
    // The glyph box grown by `pixels` glyph pixels (a fraction allowed) on every side.
    static Rect OutlineRect(const Rect& glyphBox, float pixels);
    // Whether a point of that grown box (0..1 across it, y up) lies within `pixels` glyph pixels
    // (in both directions) of a set pixel's square.
    static bool CoversOutline(const Glyph& glyph, Vector2 p, float pixels);
};

}  // namespace engine
