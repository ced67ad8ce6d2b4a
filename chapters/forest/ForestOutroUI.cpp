/*
 * Ends the outro's summary straight from its badge step, and on cleanup stops its waiting routine
 * before the base class cleans up.
 */
#include "chapters/forest/ForestOutroUI.h"

namespace chapters {

void ForestOutroUI::Cleanup() {
    if (_crWaitForSequenceToFinish && IsAlive()) StopRoutine(_crWaitForSequenceToFinish);
    _crWaitForSequenceToFinish = {};
    NiraLocationGameOutroUI::Cleanup();
}

void ForestOutroUI::ShowSpendablesReceived() {
    _crWaitForSequenceToFinish = {};
    NiraLocationGameOutroUI::ShowSpendablesReceived();
}

void ForestOutroUI::ShowBadgesDone() { ShowDataSummaryDone(); }

}  // namespace chapters
