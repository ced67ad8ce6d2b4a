/*
 * Caches the graphic at start, and looks it up again in RandomizeColor if the reference is empty,
 * so a call before the start works too.
 */
#include "core/ui/widgets/RandomizeColorUIFromList.h"

#include "engine/core/Engine.h"
#include "engine/services/Random.h"
#include "engine/ui/Graphic.h"

namespace core {

RandomizeColorUIFromList::RandomizeColorUIFromList(const RandomizeColorUIFromList& other) = default;

void RandomizeColorUIFromList::WhenStarted() {
    graphic = GetComponent<engine::Graphic>();
    if (RandomizeOnStart) RandomizeColor();
}

void RandomizeColorUIFromList::RandomizeColor() {
    if (!graphic) graphic = GetComponent<engine::Graphic>();
    engine::Graphic* g = graphic.Get();
    if (!g || Colors.empty()) return;
    // The count itself is passed as the upper bound, which relies on the integer Range excluding
    // it: three colours give 0, 1 or 2.
    int index = engine::Engine::Current().GetRandom().Range(0, static_cast<int>(Colors.size()));
    g->SetColor(Colors[static_cast<size_t>(index)]);
}

}  // namespace core
