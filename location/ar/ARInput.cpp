/*
 * Reports whether the current event system has a selection; without one, false.
 */
#include "location/ar/ARInput.h"

#include "engine/ui/EventSystem.h"

namespace location {

bool IsUIElementSelected() {
    engine::EventSystem* events = engine::EventSystem::Current();
    return events && events->CurrentSelectedGameObject();
}

}  // namespace location
