/*
 * Keeps a plain pointer to the handed-over boxes in the current engine's registry; with no current
 * engine, reading gives null and setting does nothing.
 */
#include "core/ui/legacy/ILegacyMessageBoxes.h"

#include "engine/core/Engine.h"

namespace core {

namespace {
struct CurrentBoxes {
    ILegacyMessageBoxes* boxes = nullptr;
};
}  // namespace

ILegacyMessageBoxes* ILegacyMessageBoxes::Current() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? e->GetRegistry().Get<CurrentBoxes>().boxes : nullptr;
}

void ILegacyMessageBoxes::SetCurrent(ILegacyMessageBoxes* boxes) {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    if (e) e->GetRegistry().Get<CurrentBoxes>().boxes = boxes;
}

}  // namespace core
