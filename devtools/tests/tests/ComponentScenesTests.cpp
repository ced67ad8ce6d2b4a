/*
 * Opens each component demo scene by its registered name and checks that it holds its component
 * and logs no error.
 */
#include <gtest/gtest.h>

#include <string>

#include "devtools/tests/ARGuideTest.h"
#include "devtools/tests/DevtoolsScenes.h"
#include "devtools/tests/DropdownLanguageChangeDemo.h"
#include "devtools/tests/LocStringDemo.h"
#include "devtools/tests/StartupScript.h"
#include "devtools/tests/TestGameSelectorUI.h"
#include "devtools/tests/VideoExample.h"
#include "engine/core/Engine.h"
#include "engine/core/FindObjects.h"
#include "engine/core/SceneManager.h"
#include "engine/core/tests/TestEngine.h"

namespace devtools {
namespace {

// Builds a new engine for each scene, so objects and logged errors do not carry over. A failed
// ASSERT leaves only this function, and the scenes after it are still tried.
template <class T>
void ExpectSceneHolds() {
    engine::Engine e{engine::test::QuietOptions()};
    RegisterTestScenes();
    ASSERT_TRUE(e.Scenes().HasScene(T::SceneName));
    e.Scenes().LoadScene(T::SceneName, engine::LoadSceneMode::Additive);
    e.StepSeconds(0.5);
    EXPECT_NE(engine::FindObjectOfType<T>(), nullptr) << T::SceneName;
    // The message is evaluated only when the check fails, so index 0 is read only if there is an
    // error.
    EXPECT_TRUE(engine::test::LoggedErrors(e).empty()) << T::SceneName << ": " << engine::test::LoggedErrors(e)[0];
}

TEST(ComponentScenes, EachSceneOpensWithItsComponentAndNoError) {
    ExpectSceneHolds<DropdownLanguageChangeDemo>();
    ExpectSceneHolds<LocStringDemo>();
    ExpectSceneHolds<VideoExample>();
    ExpectSceneHolds<ARGuideTest>();
    ExpectSceneHolds<TestGameSelectorUI>();
    ExpectSceneHolds<StartupScript>();
}

}  // namespace
}  // namespace devtools
