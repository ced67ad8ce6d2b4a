#include "devtools/tests/DevtoolsScenes.h"

#include "devtools/tests/EndpointTests.h"
#include "devtools/tests/HttpClientTest.h"

namespace devtools {

void RegisterTestScenes() {
    EndpointTests::Register();
    HttpClientTest::Register();
}

}  // namespace devtools
