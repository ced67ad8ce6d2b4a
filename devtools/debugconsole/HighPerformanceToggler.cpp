/*
 * Keeps one registered toggler per engine and applies its flag to a list of scene objects. The
 * static calls reach the instance through a slot in the engine's registry, which WhenCreated fills
 * and WhenDestroyed empties.
 */
#include "devtools/debugconsole/HighPerformanceToggler.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace devtools {

namespace {

struct TogglerSlot {
    engine::Ref<HighPerformanceToggler> instance;
};

// Null without a current engine, so the static calls and WhenDestroyed can cope with its absence.
// WhenCreated dereferences the result and therefore needs an engine.
TogglerSlot* Slot() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? &e->GetRegistry().Get<TogglerSlot>() : nullptr;
}

}  // namespace

HighPerformanceToggler* HighPerformanceToggler::Instance() {
    TogglerSlot* slot = Slot();
    return slot ? slot->instance.Get() : nullptr;
}

bool HighPerformanceToggler::Show() {
    HighPerformanceToggler* toggler = Instance();
    return toggler && toggler->showHighPerformanceObjects();
}

void HighPerformanceToggler::SetShow(bool show) {
    if (HighPerformanceToggler* toggler = Instance()) toggler->setShowHighPerformanceObjects(show);
}

void HighPerformanceToggler::WhenCreated() {
    TogglerSlot& slot = *Slot();
    if (HighPerformanceToggler* older = slot.instance.Get(); older && older != this) engine::Destroy(older);
    slot.instance = this;
}

// Brings the objects in line with the configured flag, which until then was only stored.
void HighPerformanceToggler::WhenStarted() { ApplyToObjects(); }

void HighPerformanceToggler::WhenDestroyed() {
    TogglerSlot* slot = Slot();
    // A replaced toggler must not clear the slot once its successor is registered, hence the
    // identity check.
    if (slot && slot->instance.Get() == this) slot->instance = nullptr;
}

void HighPerformanceToggler::setShowHighPerformanceObjects(bool show) {
    _showHighPerformanceObjects = show;
    ApplyToObjects();
}

void HighPerformanceToggler::ApplyToObjects() {
    // Objects that no longer exist are skipped, so the list may hold stale references.
    for (const engine::Ref<engine::SceneObject>& object : _objects)
        if (engine::SceneObject* o = object.Get()) o->SetActive(_showHighPerformanceObjects);
}

}  // namespace devtools
