#include "devtools/tests/DevtoolsScenes.h"

#include "devtools/tests/CountdownTimerUITest.h"

namespace devtools {

void RegisterTestScenes() {
    CountdownTimerUITest::Register();
}

}  // namespace devtools
