/*
 * Scatters a UI element within its parent, at start or whenever `RandomizePos` is called, using
 * the engine's current random source.
 */
#include "core/ui/effects/RandomizePosInRectParent.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/Random.h"
#include "engine/ui/RectTransform.h"

namespace core {

void RandomizePosInRectParent::WhenStarted() {
    if (RandomizeOnStart) RandomizePos();
}

void RandomizePosInRectParent::RandomizePos() {
    auto* own = dynamic_cast<engine::RectTransform*>(GetTransform());
    // A null result covers each failure: the object has no rect transform, it has no parent, or
    // the parent has no rect transform.
    auto* parent = own ? dynamic_cast<engine::RectTransform*>(own->Parent()) : nullptr;
    if (!parent) {
        engine::Debug::LogError("RandomizePosInRectParent: \"" + Name() +
                                "\" is not inside a layout rectangle");
        return;
    }
    engine::Random& random = engine::Engine::Current().GetRandom();
    engine::Rect r = parent->Rect();
    // The ranges span the parent's full rect and take no account of the element's own size. The
    // braces draw x before y.
    own->SetAnchoredPosition({random.Range(r.XMin(), r.XMax()), random.Range(r.YMin(), r.YMax())});
    // Replaces the local rotation instead of adding to it, so repeated calls do not accumulate.
    if (RandomizeRotation)
        own->SetLocalRotation(engine::Quaternion::Euler(0, 0, random.Range(-180.0f, 180.0f)));
}

}  // namespace core
