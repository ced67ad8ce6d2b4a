#include "devtools/tests/DevtoolsScenes.h"

#include "devtools/tests/ImpulsePurchaseTest.h"

namespace devtools {

void RegisterTestScenes() {
    ImpulsePurchaseTest::Register();
}

}  // namespace devtools
