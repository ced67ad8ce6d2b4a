/*
 * Gives chapter objects their flat colours and simple shapes. A demon kind is hashed into a fixed
 * table and an environment is mapped by a switch, so neither depends on stored state. A shape is a
 * mesh fitted to a box, put either on the object that already owns the renderer or on a new child
 * object.
 */
#include "chapters/core/ChapterLooks.h"

#include <array>
#include <cstdint>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/StandInLook.h"

namespace chapters {

engine::Color ChapterLooks::Demon(const std::string& kind) {
    // Dark, saturated shades, none near the heroine's pink or the shots' orange and ice.
    static constexpr std::array<engine::Color, 6> kShades{{
        {0.45f, 0.1f, 0.6f, 1},    // violet
        {0.1f, 0.45f, 0.2f, 1},    // moss
        {0.6f, 0.05f, 0.1f, 1},    // blood
        {0.1f, 0.2f, 0.55f, 1},    // night blue
        {0.35f, 0.35f, 0.05f, 1},  // bile
        {0.05f, 0.4f, 0.45f, 1},   // teal
    }};
    // FNV-1a: stable across runs and builds, unlike std::hash.
    uint32_t h = 2166136261u;
    // Reading the bytes as unsigned char keeps values above 127 from being sign-extended, which
    // would change the colour on platforms where char is signed. The product wraps modulo 2^32, as
    // the hash needs.
    for (unsigned char c : kind) h = (h ^ c) * 16777619u;
    // The remainder keeps the index in 0 to 5. Adding or reordering shades gives existing kinds
    // other colours.
    return kShades[h % kShades.size()];
}

engine::Color ChapterLooks::Ground(TumbraDataEnvironment::Type environment) {
    using Type = TumbraDataEnvironment::Type;
    switch (environment) {
        case Type::Training:
            return {0.55f, 0.5f, 0.38f, 1};  // sand
        case Type::Kingdom:
            return {0.42f, 0.42f, 0.45f, 1};  // paving
        case Type::GoldenCircle:
            return {0.7f, 0.58f, 0.25f, 1};  // gold
        case Type::Forest:
            return {0.16f, 0.35f, 0.14f, 1};  // forest floor
        case Type::Bridge:
            return {0.12f, 0.16f, 0.26f, 1};  // the chasm far below the bridge
        case Type::Fortune:
            return {0.4f, 0.25f, 0.45f, 1};
    }
    // Neutral grey for a value that matches none of the cases.
    return {0.3f, 0.3f, 0.3f, 1};
}

void ChapterLooks::FitToBounds(engine::MeshRenderer& renderer, const engine::Mesh& mesh,
                               engine::Color color) {
    if (engine::SceneObject* o = renderer.GetSceneObject())
        engine::GiveStandInLook(*o, engine::FitMeshToBounds(mesh, renderer.LocalBounds()), color);
}

engine::SceneObject* ChapterLooks::AddStandIn(engine::SceneObject& parent, const engine::Mesh& mesh,
                                              const engine::Bounds& box, engine::Color color) {
    engine::SceneObject* o = engine::SceneObject::Create("StandIn");
    o->GetTransform()->SetParent(parent.GetTransform(), false);
    engine::GiveStandInLook(*o, engine::FitMeshToBounds(mesh, box), color);
    return o;
}

}  // namespace chapters
