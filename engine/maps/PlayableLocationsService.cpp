/*
 * Checks a report in order (active object, place, reason), keeps it only if all three pass, and
 * answers either way through the engine's main-thread queue, so the callback does not run inside
 * the call.
 */
#include "engine/maps/PlayableLocationsService.h"

#include "engine/core/Engine.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine::maps {

void PlayableLocationsService::ReportBadLocation(BadLocationReport report, Callback onResponse) {
    ReportResponse response;
    if (!GetSceneObject() || !GetSceneObject()->ActiveInHierarchy()) {
        response = {true, "The playable locations service is not active"};
    } else if (report.PlaceId.empty()) {
        response = {true, "The report names no place"};
    } else if (report.Reason == BadLocationReason::Unspecified) {
        response = {true, "The report gives no reason"};
    } else {
        _accepted.push_back(std::move(report));
    }
    // The queued answer holds a Ref, not a bare pointer, so it can tell whether the service still
    // exists.
    Ref<PlayableLocationsService> self(this);
    Engine::Current().Queue().Post([self, response, onResponse = std::move(onResponse)] {
        if (self && onResponse) onResponse(response);
    });
}

}  // namespace engine::maps
