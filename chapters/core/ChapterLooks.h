#pragma once
#include <memory>
#include <string>

#include "chapters/data/TumbraDataEnvironment.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace engine {
class MeshRenderer;
class SceneObject;
}  // namespace engine

namespace chapters {

// The chapters' stand-in looks until their models come: one unlit colour per kind of object, so
// a screenshot of a play tells the heroine, each demon kind, the props and the shots apart.
struct ChapterLooks {
    static constexpr engine::Color Heroine{0.95f, 0.4f, 0.75f, 1};
    static constexpr engine::Color Soldier{0.55f, 0.33f, 0.12f, 1};
    static constexpr engine::Color Rock{0.45f, 0.45f, 0.48f, 1};
    static constexpr engine::Color Prop{0.78f, 0.72f, 0.55f, 1};
    static constexpr engine::Color Herb{0.2f, 0.9f, 0.3f, 1};
    static constexpr engine::Color Fireball{1, 0.5f, 0.05f, 1};
    static constexpr engine::Color Iceball{0.65f, 0.92f, 1, 1};
    static constexpr engine::Color ShieldRing{1, 0.95f, 0.55f, 1};
    static constexpr engine::Color Arrow{0.95f, 0.85f, 0.25f, 1};
    static constexpr engine::Color Chakra{0.35f, 1, 0.85f, 1};
    static constexpr engine::Color Target{0.85f, 0.25f, 0.2f, 1};
    static constexpr engine::Color Token{1, 0.85f, 0.1f, 1};
    static constexpr engine::Color Cauldron{0.12f, 0.12f, 0.14f, 1};
    static constexpr engine::Color CauldronSoup{0.3f, 0.5f, 0.2f, 1};
    static constexpr engine::Color MonkeyKing{0.85f, 0.6f, 0.1f, 1};
    static constexpr engine::Color Bridge{0.5f, 0.32f, 0.18f, 1};
    static constexpr engine::Color OutfitProp{0.95f, 0.8f, 0.2f, 1};
    static constexpr engine::Color OutfitCloth{0.75f, 0.1f, 0.3f, 1};

    // The colour of a demon kind (a monster id, or the core's demon key): the same kind always
    // gets the same colour, and the shipped kinds each get their own.
    static engine::Color Demon(const std::string& kind);

    // The ground of a chapter's environment.
    static engine::Color Ground(TumbraDataEnvironment::Type environment);

    // Gives the renderer's object `mesh`, stretched to the renderer's hand-set bounds (so its
    // bounds stay as they were), in one unlit colour.
    static void FitToBounds(engine::MeshRenderer& renderer, const engine::Mesh& mesh, engine::Color color);

    // A look of its own under `parent`: a child object named "StandIn" drawing `mesh` stretched to
    // `box` (in the parent's space). For objects whose renderer-less root must stay as it is.
    static engine::SceneObject* AddStandIn(engine::SceneObject& parent, const engine::Mesh& mesh,
                                           const engine::Bounds& box, engine::Color color);
};

}  // namespace chapters
