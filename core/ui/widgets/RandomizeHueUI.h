#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Graphic;
}

namespace core {

// Gives the UI graphic on its own object a random hue, keeping its saturation and value.
class RandomizeHueUI : public engine::Component {
public:
    RandomizeHueUI() = default;
    // Defined where the referenced types are complete (clones copy the references).
    RandomizeHueUI(const RandomizeHueUI& other);

    // A hue drawn uniformly from 0 to 1; the result is opaque.
    void RandomizeHue();

    void WhenCreated() override;

private:
    engine::Ref<engine::Graphic> graphic;
};

}  // namespace core
