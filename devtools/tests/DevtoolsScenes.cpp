#include "devtools/tests/DevtoolsScenes.h"

#include "devtools/tests/CollectibleCollectionFlowTest.h"
#include "devtools/tests/CountdownTimerUITest.h"
#include "devtools/tests/DashvaleCollectiblesTest.h"
#include "devtools/tests/DayNightCycleTest.h"
#include "devtools/tests/TumbraPostgameFlowUITest.h"

namespace devtools {

void RegisterTestScenes() {
    CollectibleCollectionFlowTest::Register();
    CountdownTimerUITest::Register();
    DashvaleCollectiblesTest::Register();
    DayNightCycleTest::Register();
    TumbraPostgameFlowUITest::Register();
}

}  // namespace devtools
