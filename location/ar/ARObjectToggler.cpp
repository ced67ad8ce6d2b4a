/*
 * Activates one of two object lists and deactivates the other, once at start, by whether the app
 * data allows AR. Without an app controller or data manager, the non-AR list wins.
 */
#include "location/ar/ARObjectToggler.h"

#include "backend/web/BackendServices.h"
#include "core/IAppController.h"
#include "core/IAppDataManager.h"
#include "engine/core/SceneObject.h"

namespace location {

void ARObjectToggler::WhenStarted() {
    core::IAppController* app = backend::BackendServices::GetAppController();
    core::IAppDataManager* data = app ? app->GetAppDataManager() : nullptr;
    const bool arAllowed = data && data->IsArAllowed();
    for (const auto& o : AR)
        if (o) o->SetActive(arAllowed);
    for (const auto& o : NonAR)
        if (o) o->SetActive(!arAllowed);
}

}  // namespace location
