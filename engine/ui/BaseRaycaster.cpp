/*
 * Gives raycasters the lowest int as default sort and render priority, and lists each one in the
 * shared UI state from enabling until disabling.
 */
#include "engine/ui/BaseRaycaster.h"

#include <climits>

#include "engine/ui/UiSystem.h"

namespace engine {

int BaseRaycaster::SortOrderPriority() const {
    return INT_MIN;
}
int BaseRaycaster::RenderOrderPriority() const {
    return INT_MIN;
}

void BaseRaycaster::WhenEnabled() {
    detail::UiSystem::Add(detail::Ui().raycasters, static_cast<BaseRaycaster*>(this));
}
void BaseRaycaster::WhenDisabled() {
    detail::UiSystem::Remove(detail::Ui().raycasters, static_cast<BaseRaycaster*>(this));
}

}  // namespace engine
