/*
 * Checks ARGuideTest against a real guide panel inside a quiet test engine. The fixture builds the
 * panel and the component; the tests call the component's actions, step the engine's clock, and
 * then compare the guides on show and search the log. The last test does without the fixture, to
 * see the component work with no panel.
 */
#include "devtools/tests/ARGuideTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "location/ar/ARGuidePanel.h"

namespace devtools {
namespace {

using Guide = location::ARGuidePanel::Guide;

class ARGuideTestTest : public ::testing::Test {
protected:
    ARGuideTestTest() {
        engine::SceneObject* canvas = engine::SceneObject::CreateWith<engine::RectTransform>("Canvas");
        core::PanelLayout::MakeCanvas(*canvas, 0);
        panel = location::ARGuidePanel::Create(canvas->GetTransform());
        engine::SceneObject* holder = engine::SceneObject::Create("ARGuideTest");
        // Inactive until the panel is assigned, because setting up without one logs a warning,
        // which the last test counts.
        holder->SetActive(false);
        test = holder->AddComponent<ARGuideTest>();
        test->panel = panel;
        holder->SetActive(true);
    }

    // The guides whose group is shown.
    std::vector<Guide> Shown() const {
        std::vector<Guide> out;
        // Collects every active guide in this fixed order, so comparing with a one-element list
        // also proves that no other guide is up.
        for (Guide g : {Guide::Scan, Guide::ScanComplete, Guide::Place, Guide::Start, Guide::Lights}) {
            engine::SceneObject* o = panel->GroupForGuide(g).panel.Get();
            if (o && o->ActiveSelf()) out.push_back(g);
        }
        return out;
    }
    bool Logged(const std::string& line) {
        for (const auto& [type, text] : e.Log().Recent())
            if (text == line) return true;
        return false;
    }

    // As a member it is constructed before the constructor's body runs, so an engine exists when
    // the scene objects are created there.
    engine::Engine e{engine::test::QuietOptions()};
    location::ARGuidePanel* panel = nullptr;
    ARGuideTest* test = nullptr;
};

TEST_F(ARGuideTestTest, IntroSequenceShowsScanThenScanCompleteThenPlaceOneAtATime) {
    test->ShowIntroSequence();
    EXPECT_EQ(Shown(), std::vector<Guide>{Guide::Scan});
    // The steps close in on the change at about 3 s: the scan guide is still up at 2.9 s and gone
    // at 3.1 s. By 4.1 s the scan-complete guide has given way as well.
    e.StepSeconds(2.9);
    EXPECT_EQ(Shown(), std::vector<Guide>{Guide::Scan});
    e.StepSeconds(0.2);
    EXPECT_EQ(Shown(), std::vector<Guide>{Guide::ScanComplete});
    e.StepSeconds(1);
    EXPECT_EQ(Shown(), std::vector<Guide>{Guide::Place});
    EXPECT_TRUE(engine::test::LoggedErrors(e).empty());
}

TEST_F(ARGuideTestTest, AnIntroSequenceEndsWhenThePanelIsGone) {
    test->ShowIntroSequence();
    engine::Destroy(test->GetSceneObject());  // the sequence outlives its component
    // At 1 s the sequence is still on its first guide. The panel then goes, and four more seconds
    // bring the clock to 5 s, past both changes, so a step that failed on the missing panel would
    // show in the log.
    e.StepSeconds(1);
    engine::Destroy(panel->GetSceneObject());
    e.StepSeconds(4);
    EXPECT_TRUE(engine::test::LoggedErrors(e).empty());
}

TEST_F(ARGuideTestTest, LightErrorAndStartButton) {
    test->ShowLightError();
    EXPECT_EQ(Shown(), std::vector<Guide>{Guide::Lights});
    // Nothing is hidden in between: showing the start guide has to take the lights guide down.
    test->ShowButton();
    EXPECT_EQ(Shown(), std::vector<Guide>{Guide::Start});
    engine::Button* start = panel->GroupForGuide(Guide::Start).button.Get();
    ASSERT_NE(start, nullptr);
    // Raises the click event directly, so no pointer input is needed.
    start->onClick();
    EXPECT_TRUE(Logged("User clicked start!"));
}

TEST(ARGuideTestWithoutPanel, EveryButtonWarnsAndDoesNothing) {
    engine::Engine e{engine::test::QuietOptions()};
    auto* test = engine::SceneObject::Create("ARGuideTest")->AddComponent<ARGuideTest>();
    // An action added to the component has to be listed here too, and the expected number of
    // warnings raised by one.
    for (void (ARGuideTest::*action)() : {&ARGuideTest::ShowPanel, &ARGuideTest::HidePanel,
                                          &ARGuideTest::ShowIntroSequence, &ARGuideTest::ShowLightError,
                                          &ARGuideTest::ShowButton})
        (test->*action)();
    EXPECT_EQ(engine::test::LoggedWarnings(e).size(), 6u);  // the set-up and the five buttons
    EXPECT_TRUE(engine::test::LoggedErrors(e).empty());
}

}  // namespace
}  // namespace devtools
