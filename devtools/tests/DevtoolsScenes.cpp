#include "devtools/tests/DevtoolsScenes.h"

#include "devtools/tests/CollectibleCollectionFlowTest.h"
#include "devtools/tests/CountdownTimerUITest.h"
#include "devtools/tests/TumbraPostgameFlowUITest.h"

namespace devtools {

void RegisterTestScenes() {
    CollectibleCollectionFlowTest::Register();
    CountdownTimerUITest::Register();
    TumbraPostgameFlowUITest::Register();
}

}  // namespace devtools
