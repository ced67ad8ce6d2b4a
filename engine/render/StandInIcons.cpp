/*
 * Draws simple icons and a token from geometry, with no image files. Small functions build shapes
 * as signed distance functions, and others combine them by taking the minimum or maximum of the
 * distances. The painter evaluates each layer's shape at every pixel centre, turns the distance
 * into soft-edged coverage, blends the layers in list order and wraps the pixels in a sprite.
 * Shapes capture their inputs by value, so they can outlive the calls that made them.
 */
#include "engine/render/StandInIcons.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// The icon coordinates below are plain numbers for this size; changing it alone would crop or
// shift the pictures, not scale them.
constexpr int kSize = 128;

// Each shape is a signed distance in pixels (negative inside) on the 128-pixel picture, x to the
// right and y up from its lower-left corner.
using Shape = std::function<float(Vector2)>;

float Length(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }

Shape Circle(Vector2 c, float r) {
    return [=](Vector2 p) { return Length(p - c) - r; };
}

// A stroke from a to b with round ends.
Shape Stroke(Vector2 a, Vector2 b, float halfWidth) {
    return [=](Vector2 p) {
        const Vector2 ab = b - a, ap = p - a;
        // How far along the stroke the nearest point lies, clamped to its ends. For a (0, 0), b
        // (10, 0) and p (14, 3), 1.4 becomes 1 and the distance to b is 5. The ends must differ,
        // or this divides by zero.
        const float h = std::clamp(Dot(ap, ab) / Dot(ab, ab), 0.0f, 1.0f);
        return Length(ap - ab * h) - halfWidth;
    };
}

Shape RoundBox(Vector2 centre, Vector2 half, float radius) {
    return [=](Vector2 p) {
        // The absolute value folds all four corners into one, and the box is shrunk by the radius
        // that is taken off again at the end. For centre (64, 50), half size (44, 38) and radius
        // 10, the point (108, 50) gives qx 10 and qy -28, so 10 - 10 = 0: on the edge.
        const float qx = std::abs(p.x - centre.x) - half.x + radius;
        const float qy = std::abs(p.y - centre.y) - half.y + radius;
        const float outside = Length({std::max(qx, 0.0f), std::max(qy, 0.0f)});
        return outside + std::min(std::max(qx, qy), 0.0f) - radius;
    };
}

// A simple polygon, its corners in either turning order.
Shape Polygon(std::vector<Vector2> v) {
    return [v = std::move(v)](Vector2 p) {
        // Distances stay squared until the single root at the end. The list needs at least one
        // corner, and neighbouring corners must differ because the edge length divides below.
        float d = Dot(p - v[0], p - v[0]);
        float sign = 1;
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
            const Vector2 e = v[j] - v[i], w = p - v[i];
            const Vector2 b = w - e * std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
            d = std::min(d, Dot(b, b));
            // Flips the sign for each edge that crosses p's height to its right, so an odd count
            // means inside. Pairing >= with < puts a corner exactly at that height on the same
            // side for both its edges, so it is not miscounted.
            const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
        }
        return sign * std::sqrt(d);
    };
}

Shape Union(std::vector<Shape> parts) {
    return [parts = std::move(parts)](Vector2 p) {
        // Needs at least one part, since the first one gives the starting distance.
        float d = parts.front()(p);
        for (size_t i = 1; i < parts.size(); ++i) d = std::min(d, parts[i](p));
        return d;
    };
}

Shape Cut(Shape from, Shape hole) {
    // Negating the hole swaps its inside and outside: at -10 in the shape and -2 in the hole the
    // result is 2, outside.
    return [=](Vector2 p) { return std::max(from(p), -hole(p)); };
}

Shape Above(Shape shape, float y) {
    // y - p.y is positive below the line, which puts everything there outside.
    return [=](Vector2 p) { return std::max(shape(p), y - p.y); };
}

// An arc of a circle drawn as a stroke, from angle `from` to `to` (degrees, anticlockwise from
// the right).
Shape Arc(Vector2 c, float r, float from, float to, float halfWidth) {
    std::vector<Shape> strokes;
    // The arc is 16 straight strokes whose round ends overlap at the joints. A `to` below `from`
    // runs clockwise: 165 to -60 takes steps of about -14 degrees.
    constexpr int steps = 16;
    auto at = [&](int i) {
        const float a = (from + (to - from) * static_cast<float>(i) / steps) * 3.14159265f / 180.0f;
        return Vector2{c.x + r * std::cos(a), c.y + r * std::sin(a)};
    };
    for (int i = 0; i < steps; ++i) strokes.push_back(Stroke(at(i), at(i + 1), halfWidth));
    return Union(std::move(strokes));
}

struct Layer {
    Shape shape;
    Color color;
};

// The layers painted one over another, each covering a pixel by how far inside it its centre lies.
std::shared_ptr<Sprite> Paint(std::initializer_list<Layer> layers, const char* name) {
    auto texture = Texture2D::Create(kSize, kSize);
    std::vector<Color32> pixels(static_cast<size_t>(kSize) * kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const Vector2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            float r = 0, g = 0, b = 0, a = 0;  // premultiplied
            for (const Layer& layer : layers) {
                // An edge through the pixel centre gives half coverage; half a pixel further in
                // gives full coverage and half a pixel further out none.
                const float cover = std::clamp(0.5f - layer.shape(p), 0.0f, 1.0f) * layer.color.a;
                r = layer.color.r * cover + r * (1 - cover);
                g = layer.color.g * cover + g * (1 - cover);
                b = layer.color.b * cover + b * (1 - cover);
                a = cover + a * (1 - cover);
            }
            auto channel = [a](float premultiplied) {
                // Divides the alpha back out, as the texture stores plain colours: 0.25 at alpha
                // 0.5 becomes 0.5 and is stored as 128. A pixel nothing covered has alpha 0 and
                // skips the division.
                return static_cast<uint8_t>(std::lround(std::clamp(a > 0 ? premultiplied / a : 0.0f, 0.0f, 1.0f) * 255));
            };
            pixels[static_cast<size_t>(y) * kSize + x] =
                Color32(channel(r), channel(g), channel(b), static_cast<uint8_t>(std::lround(a * 255)));
        }
    texture->SetPixels32(pixels);
    texture->Apply();
    // The sprite spans the whole picture with its pivot in the middle; at the default 100 pixels
    // per unit it is 1.28 units wide.
    auto sprite = Sprite::Create(std::move(texture), Rect(0, 0, kSize, kSize), Vector2(0.5f, 0.5f));
    if (sprite) sprite->SetName(name);
    return sprite;
}

Shape IconShape(StandInIcon icon) {
    switch (icon) {
        case StandInIcon::Cart:
            return Union({
                Polygon({{28, 92}, {114, 92}, {102, 50}, {40, 50}}),  // the basket
                Stroke({8, 104}, {22, 104}, 5),                       // the handle
                Stroke({22, 104}, {32, 88}, 5),
                Stroke({40, 50}, {38, 38}, 4),  // the frame under the basket
                Stroke({38, 38}, {104, 38}, 4),
                Circle({48, 22}, 10),  // the wheels
                Circle({94, 22}, 10),
            });
        // The handle is a ring cut off at y 86, two pixels below the top of the box at 88, so the
        // two join without a gap.
        case StandInIcon::Bag:
            return Union({
                RoundBox({64, 50}, {44, 38}, 10),
                Above([](Vector2 p) { return std::abs(Length(p - Vector2{64, 88}) - 22) - 5; }, 86),
            });
        // The shoulders are the upper half of a disc reaching y 56, which leaves a gap of 5 pixels
        // under the head.
        case StandInIcon::Head:
            return Union({
                Circle({64, 86}, 25),
                Above(Circle({64, 12}, 44), 12),
            });
        // The arc ends at about (75, 65), where the first stroke takes over.
        case StandInIcon::Help:
            return Union({
                Arc({64, 84}, 22, 165, -60, 8),
                Stroke({75, 65}, {64, 52}, 8),
                Stroke({64, 52}, {64, 44}, 8),
                Circle({64, 20}, 10),
            });
        // Each centre is 16 plus the bar's half height, so all the bars stand on y 16 and reach
        // 68, 108 and 48.
        case StandInIcon::Bars:
            return Union({
                RoundBox({28, 16 + 26}, {13, 26}, 3),
                RoundBox({64, 16 + 46}, {13, 46}, 3),
                RoundBox({100, 16 + 16}, {13, 16}, 3),
            });
        case StandInIcon::ChevronUp:
            return Union({Stroke({22, 42}, {64, 84}, 11), Stroke({64, 84}, {106, 42}, 11)});
        case StandInIcon::ChevronDown:
            return Union({Stroke({22, 86}, {64, 44}, 11), Stroke({64, 44}, {106, 86}, 11)});
        // The groove covers radii 41 to 49 and is cut through, so it is transparent.
        case StandInIcon::Coin:
            // A disc with a groove inside its rim.
            return Cut(Circle({64, 64}, 60), [](Vector2 p) { return std::abs(Length(p - Vector2{64, 64}) - 45) - 4; });
        // The band reaches y 38 and overlaps the points' base at 36, so no seam shows.
        case StandInIcon::Crown:
            // Three points over a band, a ball on each point.
            return Union({
                Polygon({{16, 36}, {16, 94}, {40, 62}, {64, 102}, {88, 62}, {112, 94}, {112, 36}}),
                RoundBox({64, 28}, {48, 10}, 3),
                Circle({16, 98}, 9),
                Circle({64, 106}, 9),
                Circle({112, 98}, 9),
            });
    }
    // For a value outside the cases: a circle of radius 0 lies too far from the nearest pixel
    // centres to cover them, so the picture stays empty.
    return Circle({64, 64}, 0);
}

const char* IconName(StandInIcon icon) {
    switch (icon) {
        case StandInIcon::Cart: return "Cart";
        case StandInIcon::Bag: return "Bag";
        case StandInIcon::Head: return "Head";
        case StandInIcon::Help: return "Help";
        case StandInIcon::Bars: return "Bars";
        case StandInIcon::ChevronUp: return "ChevronUp";
        case StandInIcon::ChevronDown: return "ChevronDown";
        case StandInIcon::Coin: return "Coin";
        case StandInIcon::Crown: return "Crown";
    }
    return "Icon";
}

}  // namespace

// Every call paints a new texture and sprite, so a caller that needs the icon often should keep
// the result.
std::shared_ptr<Sprite> StandInIconSprite(StandInIcon icon) {
    return Paint({{IconShape(icon), Color::White()}}, IconName(icon));
}

std::shared_ptr<Sprite> StandInTokenSprite(Color color) {
    // The darker disc lies under the whole token and shows as a ring 8 pixels wide. With a
    // translucent colour both discs blend in the middle: alpha 0.5 gives 0.75 there.
    const Color rim(color.r * 0.6f, color.g * 0.6f, color.b * 0.6f, color.a);
    return Paint(
        {
            {Circle({64, 64}, 62), rim},
            {Circle({64, 64}, 54), color},
            {Polygon({{46, 94}, {82, 94}, {100, 72}, {64, 26}, {28, 72}}), Color::White()},
        },
        "Token");
}

}  // namespace engine
