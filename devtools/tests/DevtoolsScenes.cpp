#include "devtools/tests/DevtoolsScenes.h"

#include "devtools/tests/EndpointTests.h"
#include "devtools/tests/HttpClientTest.h"
#include "devtools/tests/ARGuideTest.h"
#include "devtools/tests/DropdownLanguageChangeDemo.h"
#include "devtools/tests/LocStringDemo.h"
#include "devtools/tests/StartupScript.h"
#include "devtools/tests/TestGameSelectorUI.h"
#include "devtools/tests/VideoExample.h"

namespace devtools {

void RegisterTestScenes() {
    EndpointTests::Register();
    HttpClientTest::Register();
    DropdownLanguageChangeDemo::RegisterScene();
    LocStringDemo::RegisterScene();
    VideoExample::RegisterScene();
    ARGuideTest::RegisterScene();
    TestGameSelectorUI::RegisterScene();
    StartupScript::RegisterScene();
}

}  // namespace devtools
