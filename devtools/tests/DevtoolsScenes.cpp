/*
 * Gathers the registration of the developer and test scenes into one call. Each class registers
 * itself through a static method, and those that take a scene name and a builder, such as
 * CountdownTimerUITest, leave the building to the scene manager.
 */
#include "devtools/tests/DevtoolsScenes.h"

#include "devtools/tests/GiftBoxTest.h"
#include "devtools/tests/ImpulsePurchaseTest.h"
#include "devtools/tests/InventoryPanelTest.h"
#include "devtools/tests/ItemCollectedSequenceTest.h"
#include "devtools/tests/SpendableCollectedTest.h"
#include "devtools/tests/TutorialTest.h"
#include "devtools/tests/UseSpendablesPanelTest.h"

#include "devtools/tests/EndpointTests.h"
#include "devtools/tests/HttpClientTest.h"
#include "devtools/tests/ARGuideTest.h"
#include "devtools/tests/DropdownLanguageChangeDemo.h"
#include "devtools/tests/LocStringDemo.h"
#include "devtools/tests/StartupScript.h"
#include "devtools/tests/TestGameSelectorUI.h"
#include "devtools/tests/VideoExample.h"
#include "devtools/tests/AnalyticsTest.h"
#include "devtools/tests/AvatarStickersTest.h"
#include "devtools/tests/BackendRequestsTest.h"
#include "devtools/tests/ZarvoLoggerTest.h"
#include "devtools/tests/CollectibleCollectionFlowTest.h"
#include "devtools/tests/CountdownTimerUITest.h"
#include "devtools/tests/DashvaleCollectiblesTest.h"
#include "devtools/tests/DayNightCycleTest.h"
#include "devtools/tests/TumbraPostgameFlowUITest.h"


namespace devtools {

// The engine must be running already, since registrations such as DayNightCycleTest's go through
// Engine::Current. A new scene needs its header included above and its call added here.
void RegisterTestScenes() {
    ImpulsePurchaseTest::Register();
    GiftBoxTest::Register();
    InventoryPanelTest::Register();
    TutorialTest::Register();
    UseSpendablesPanelTest::Register();
    SpendableCollectedTest::Register();
    ItemCollectedSequenceTest::Register();

    EndpointTests::Register();
    HttpClientTest::Register();
    DropdownLanguageChangeDemo::RegisterScene();
    LocStringDemo::RegisterScene();
    VideoExample::RegisterScene();
    ARGuideTest::RegisterScene();
    TestGameSelectorUI::RegisterScene();
    StartupScript::RegisterScene();
    BackendRequestsTest::Register();
    AnalyticsTest::Register();
    ZarvoLoggerTest::Register();
    AvatarStickersTest::Register();
    CollectibleCollectionFlowTest::Register();
    CountdownTimerUITest::Register();
    // This call and the next both register the runner's templates before their own scene, so
    // neither relies on the other having run first.
    DashvaleCollectiblesTest::Register();
    DayNightCycleTest::Register();
    TumbraPostgameFlowUITest::Register();

}

}  // namespace devtools
