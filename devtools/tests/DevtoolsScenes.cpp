#include "devtools/tests/DevtoolsScenes.h"

#include "devtools/tests/EndpointTests.h"

namespace devtools {

void RegisterTestScenes() {
    EndpointTests::Register();
}

}  // namespace devtools
