/*
 * After the fade-in an authenticated user goes through `ShowDataSummary` and others straight to
 * `ShowDataSummaryDone`, which hides the panel; an override of the former must end in the latter.
 */
#include "location/ui/LocationGameOutroUI.h"

#include "backend/legacy/DatabaseManager.h"

namespace location {

void LocationGameOutroUI::PresentShowDone() {
    backend::DatabaseManager* database = backend::DatabaseManager::Instance();
    if (database && database->IsUserAuthenticated())
        ShowDataSummary();
    else
        ShowDataSummaryDone();
}

void LocationGameOutroUI::ShowDataSummary() {
    ShowDataSummaryDone();
}

void LocationGameOutroUI::ShowDataSummaryDone() {
    PresentHide();
}

}  // namespace location
