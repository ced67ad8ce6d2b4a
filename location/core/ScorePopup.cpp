/*
 * Makes a popup, then places it and sets its text. A missing factory, object or popup component
 * ends the call silently.
 */
#include "location/core/ScorePopup.h"

#include "engine/core/SceneObject.h"
#include "location/core/PopupMessageFactory.h"
#include "location/ui/PopupMessage.h"

namespace location {

void SpawnScorePopup(const PopupMessageFactory* factory, engine::Transform* parent,
                     const engine::Vector3& position, const std::string& text) {
    if (!factory) return;
    engine::SceneObject* object = factory->GetNewInstance(parent);
    PopupMessage* popup = object ? object->GetComponent<PopupMessage>() : nullptr;
    if (!popup) return;
    // A position of (2, 1, 0) puts the text at (2, 1.75, 0).
    popup->SetTextPosition(position + engine::Vector3{0, 0.75f, 0});
    popup->SetTextValue(text);
}

}  // namespace location
