/*
 * Makes a copy of a colour with only its alpha replaced, as given and without clamping; the source
 * stays unchanged.
 */
#pragma once
#include <cstdint>

#include "engine/math/Color.h"

namespace core {

struct ColorExtensionMethods {
    static engine::Color WithAlpha(const engine::Color& c, float alpha) { return {c.r, c.g, c.b, alpha}; }
    static engine::Color32 WithAlpha(const engine::Color32& c, uint8_t alpha) {
        return {c.r, c.g, c.b, alpha};
    }
};

}  // namespace core
