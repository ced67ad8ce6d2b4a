/*
 * Builds changed copies of vectors, so a caller can alter one component in an expression and
 * assign the result back. The arguments are taken by const reference and stay as they were, which
 * means a call whose result is dropped has no effect.
 */
#pragma once
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace core {

// New vectors with one or two components replaced, offset or rounded.
struct VectorExtensionMethods {
    static engine::Vector3 WithX(const engine::Vector3& v, float x) { return {x, v.y, v.z}; }
    static engine::Vector3 WithY(const engine::Vector3& v, float y) { return {v.x, y, v.z}; }
    static engine::Vector3 WithZ(const engine::Vector3& v, float z) { return {v.x, v.y, z}; }
    static engine::Vector3 WithXY(const engine::Vector3& v, float x, float y) { return {x, y, v.z}; }
    static engine::Vector2 WithX(const engine::Vector2& v, float x) { return {x, v.y}; }
    static engine::Vector2 WithY(const engine::Vector2& v, float y) { return {v.x, y}; }
    // The overload for a two-component vector returns a three-component one: (1, 2) with z 5
    // becomes (1, 2, 5).
    static engine::Vector3 WithZ(const engine::Vector2& v, float z) { return {v.x, v.y, z}; }
    // Drops z; WithZ can put one back.
    static engine::Vector2 xy(const engine::Vector3& v) { return {v.x, v.y}; }

    // The offset is added to the present value, where the With forms replace it: x = 3 with offset
    // 2 gives 5, and a negative offset moves the other way.
    static engine::Vector3 OffsetX(const engine::Vector3& v, float offset) {
        return {v.x + offset, v.y, v.z};
    }
    static engine::Vector3 OffsetY(const engine::Vector3& v, float offset) {
        return {v.x, v.y + offset, v.z};
    }
    static engine::Vector3 OffsetZ(const engine::Vector3& v, float offset) {
        return {v.x, v.y, v.z + offset};
    }
    static engine::Vector2 OffsetX(const engine::Vector2& v, float offset) { return {v.x + offset, v.y}; }
    static engine::Vector2 OffsetY(const engine::Vector2& v, float offset) { return {v.x, v.y + offset}; }

    // Every component to the nearest whole number, halves to the even neighbour.
    static engine::Vector3 Rounded(const engine::Vector3& v) {
        // By the halves rule 2.5 becomes 2 and 3.5 becomes 4.
        return {engine::Mathf::Round(v.x), engine::Mathf::Round(v.y), engine::Mathf::Round(v.z)};
    }
    static engine::Vector2 Rounded(const engine::Vector2& v) {
        return {engine::Mathf::Round(v.x), engine::Mathf::Round(v.y)};
    }
};

}  // namespace core
