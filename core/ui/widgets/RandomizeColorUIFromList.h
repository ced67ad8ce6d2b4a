#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Graphic;
}

namespace core {

// Paints the UI graphic on its own object with one of `Colors`, picked uniformly (when it starts,
// with `RandomizeOnStart`). An empty list changes nothing.
class RandomizeColorUIFromList : public engine::Component {
public:
    RandomizeColorUIFromList() = default;
    // Defined where the referenced types are complete (clones copy the references).
    RandomizeColorUIFromList(const RandomizeColorUIFromList& other);

    std::vector<engine::Color> Colors;
    bool RandomizeOnStart = false;

    void RandomizeColor();

    void WhenStarted() override;

private:
    engine::Ref<engine::Graphic> graphic;
};

}  // namespace core
