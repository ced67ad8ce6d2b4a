#include "devtools/tests/DevtoolsScenes.h"

#include "devtools/tests/AnalyticsTest.h"
#include "devtools/tests/AvatarStickersTest.h"
#include "devtools/tests/BackendRequestsTest.h"
#include "devtools/tests/ZarvoLoggerTest.h"

namespace devtools {

void RegisterTestScenes() {
    BackendRequestsTest::Register();
    AnalyticsTest::Register();
    ZarvoLoggerTest::Register();
    AvatarStickersTest::Register();
}

}  // namespace devtools
