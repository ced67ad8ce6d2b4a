/*
 * Presses the buttons of the countdown test scene and checks that each starts its own timer, stops
 * the other and swaps the visible panel. The fixture fixes the timers' clock before it loads the
 * scene, so the remaining times can be predicted.
 */
#include <gtest/gtest.h>

#include <string>

#include "devtools/tests/CountdownTimerUITest.h"
#include "engine/compat/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/FindObjects.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "meta/ui/CountdownTimerUI.h"

namespace {

using devtools::CountdownTimerUITest;
using engine::compat::DateTime;
using engine::compat::DateTimeKind;
using meta::CountdownTimerUI;

struct CountdownTimerUITestTest : ::testing::Test {
    engine::Engine e{engine::test::QuietOptions()};
    CountdownTimerUITest* test = nullptr;

    CountdownTimerUITestTest() {
        // The clock starts at noon UTC on a set date and then runs with real time. The texts are
        // therefore known only to within a moment, which is why JustUnderSpan accepts two forms.
        CountdownTimerUI::SetClock(CountdownTimerUI::Clock::FollowingRealTime(
            DateTime::FromParts(2030, 6, 1, 12, 0, 0, 0, DateTimeKind::Utc),
            engine::compat::TimeSpan::FromHours(0)));
        CountdownTimerUITest::Register();
        e.Scenes().LoadScene(CountdownTimerUITest::SceneName);
        e.Step();
        test = engine::FindObjectOfType<CountdownTimerUITest>();
    }

    // Calls the button's handler directly, then runs two frames before the caller reads the timers
    // and texts.
    void Press(const std::string& button) {
        engine::SceneObject* o = engine::SceneObject::Find("CountdownTimerUITest/" + button);
        ASSERT_NE(o, nullptr) << button;
        o->GetComponent<engine::Button>()->onClick();
        e.Step();
        e.Step();
    }
};

// The raw text of a span just under `whole` ("5:15:00" for a few frames less reads "5:14:59.9…").
bool JustUnderSpan(const std::string& raw, const std::string& whole, const std::string& below) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // "5:14:59.9" passes for `below` "5:14:59", and "5:13:59" does not.
    return raw == whole || raw.rfind(below, 0) == 0;
}

TEST_F(CountdownTimerUITestTest, EachTestCountsDownFromItsTypesMomentAndStopsTheOther) {
    ASSERT_NE(test, nullptr);
    // Pointers to members let one loop check both timers with their roles exchanged.
    struct Case {
        const char* button;
        engine::Ref<CountdownTimerUI> CountdownTimerUITest::*started;
        engine::Ref<CountdownTimerUI> CountdownTimerUITest::*stopped;
        engine::Ref<engine::Text> CountdownTimerUITest::*raw;
        engine::Ref<engine::SceneObject> CountdownTimerUITest::*shown;
        engine::Ref<engine::SceneObject> CountdownTimerUITest::*hidden;
        const char* whole;
        const char* below;
    };
    using T = CountdownTimerUITest;
    // The third row returns to the first timer after the second has run. Its looser prefix
    // "5:14:5" accepts 5:14:50 to 5:14:59, which allows for the time that has passed since the
    // first press.
    const Case cases[] = {
        {"TestPresentToFuture", &T::_fromPresentToFutureTimer, &T::_fromPastToFutureTimer,
         &T::_fromPresentToFutureText, &T::_fromPresentToFutureUIObj, &T::_fromPastToFutureUIObj, "5:15:00",
         "5:14:59"},
        {"TestPastToFuture", &T::_fromPastToFutureTimer, &T::_fromPresentToFutureTimer,
         &T::_fromPastToFutureText, &T::_fromPastToFutureUIObj, &T::_fromPresentToFutureUIObj, "0:30:00",
         "0:29:59"},
        {"TestPresentToFuture", &T::_fromPresentToFutureTimer, &T::_fromPastToFutureTimer,
         &T::_fromPresentToFutureText, &T::_fromPresentToFutureUIObj, &T::_fromPastToFutureUIObj, "5:15:00",
         "5:14:5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Press(c.button);
        EXPECT_TRUE((test->*c.started)->IsTimerActive());
        EXPECT_FALSE((test->*c.stopped)->IsTimerActive());
        EXPECT_TRUE((test->*c.shown)->ActiveSelf());
        EXPECT_FALSE((test->*c.hidden)->ActiveSelf());
        const std::string raw = (test->*c.raw)->GetText();
        EXPECT_TRUE(JustUnderSpan(raw, c.whole, c.below)) << raw;
    }
    // Both timers have run by now, so each formatted text must have been filled in; its wording is
    // not checked.
    EXPECT_FALSE(test->_fromPresentToFutureFormattedText->GetText().empty());
    EXPECT_FALSE(test->_fromPastToFutureFormattedText->GetText().empty());
}

}  // namespace
