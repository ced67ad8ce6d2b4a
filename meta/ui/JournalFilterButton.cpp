/*
 * Reads and sets a filter tab's on/off state as the underline's active flag; without an underline
 * it reads as off.
 */
#include "meta/ui/JournalFilterButton.h"

#include "engine/core/SceneObject.h"

namespace meta {

bool JournalFilterButton::ToggleEnabled() const {
    engine::SceneObject* line = _line.Get();
    return line && line->ActiveSelf();
}

void JournalFilterButton::SetToggleEnabled(bool enabled) {
    if (engine::SceneObject* line = _line.Get()) line->SetActive(enabled);
}

}  // namespace meta
