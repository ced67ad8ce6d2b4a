/*
 * Exercises the logger test scene through its immediate-mode buttons and through exceptions logged
 * directly. The fixture loads the scene and steps one frame, so that the buttons have been drawn
 * before a test looks for them. Results are read in three places: the component's exception count,
 * the text it shows, and the items drawn in the last frame. The later cases cover logging from
 * another thread and while the component is disabled.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "devtools/tests/ZarvoLoggerTest.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/gui/ImmediateGui.h"
#include "engine/ui/Text.h"

namespace zarvologgertests {

using devtools::ZarvoLoggerTest;

struct LoggerScene : ::testing::Test {
    engine::Engine e{engine::test::QuietOptions()};
    ZarvoLoggerTest* test = nullptr;

    LoggerScene() {
        ZarvoLoggerTest::Register();
        e.Scenes().LoadScene(ZarvoLoggerTest::SceneName, engine::LoadSceneMode::Additive);
        test = engine::SceneObject::Find(ZarvoLoggerTest::SceneName)->GetComponent<ZarvoLoggerTest>();
        e.Step();
    }

    // A failed ASSERT leaves only this helper, not the calling test, so the checks after the call
    // still run.
    void Press(const std::string& button) {
        std::string error;
        ASSERT_TRUE(engine::gui::Press(button, &error)) << error;
        e.Step();
        e.Step();
    }
    // Without a text target this gives an empty string, so a missing target shows up as a failed
    // comparison and not as a null access.
    std::string Shown() const { return test->TextTarget ? test->TextTarget->GetText() : std::string(); }
    size_t Logs(const std::string& text) {
        size_t n = 0;
        // The comparison adds 0 or 1. Only ordinary log lines equal to the whole text count.
        for (const auto& [type, line] : e.Log().Recent()) n += type == engine::LogType::Log && line == text;
        return n;
    }
    bool Drawn(const std::string& text) const {
        for (const engine::gui::DrawnItem& item : engine::gui::LastFrame())
            if (item.text == text) return true;
        return false;
    }
};

TEST_F(LoggerScene, ErrorButtonsRaiseTheCountAndOrdinaryLinesLeaveItAlone) {
    ASSERT_NE(test, nullptr);
    EXPECT_TRUE(Drawn("Count: 0"));
    for (const char* button : {"Application Exception", "Null Reference", "Float Divide By Zero",
                               "Integer Divide By Zero", "Stack Overflow"})
        EXPECT_TRUE(Drawn(button)) << button;

    struct Case {
        const char* button;
        int count;
        const char* shownPart;  // part of the shown text; null: unchanged
        const char* logged;     // an ordinary log line the press writes; null: none
    };
    // The counts are running totals, so the rows depend on their order: two exceptions bring the
    // count to 2, three presses leave it there, and the last exception makes it 3.
    const std::vector<Case> cases = {
        {"Application Exception", 1, "Error in the application.", nullptr},
        {"Null Reference", 2, "Object reference not set to an instance of an object", nullptr},
        {"Float Divide By Zero", 2, nullptr, "Infinity"},
        {"Integer Divide By Zero", 2, nullptr, "0"},
        {"Stack Overflow", 2, nullptr, nullptr},
        {"Application Exception", 3, "Error in the application.", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        const std::string before = Shown();
        // Compared as a difference, so an equal line already in the log before the press does no
        // harm.
        const size_t loggedBefore = c.logged ? Logs(c.logged) : 0;
        Press(c.button);
        EXPECT_EQ(test->ExceptionCount(), c.count);
        if (c.shownPart) {
            // rfind with position 0 can match only at the very start, which makes this a prefix
            // test.
            EXPECT_EQ(Shown().rfind("Exception: ", 0), 0u) << Shown();
            EXPECT_NE(Shown().find(c.shownPart), std::string::npos) << Shown();
        } else {
            EXPECT_EQ(Shown(), before);
        }
        if (c.logged) {
            EXPECT_EQ(Logs(c.logged), loggedBefore + 1);
        }
        EXPECT_TRUE(Drawn("Count: " + std::to_string(c.count)));
    }
}

TEST_F(LoggerScene, AnExceptionLoggedOffTheMainThreadIsCountedOnTheMainThread) {
    std::thread([] { engine::Debug::LogException("worker failed"); }).join();
    // The worker has been joined, so its exception is already logged; the count is still 0 because
    // no frame has run since to pass it on.
    EXPECT_EQ(test->ExceptionCount(), 0);
    engine::test::StepUntil(e, [&] { return test->ExceptionCount() == 1; }, 20);
    EXPECT_EQ(test->ExceptionCount(), 1);
    // The exact text: the prefix, the message and one line break.
    EXPECT_EQ(Shown(), "Exception: worker failed\n");
}

TEST_F(LoggerScene, ADisabledTestHearsNothing) {
    test->SetEnabled(false);
    engine::Debug::LogException("unheard");
    // Enabling again must not bring back what was logged meanwhile: the final count is 1, not 2.
    // No frame is stepped, so an exception logged on the main thread counts at once.
    test->SetEnabled(true);
    engine::Debug::LogException("heard");
    EXPECT_EQ(test->ExceptionCount(), 1);
    EXPECT_EQ(Shown(), "Exception: heard\n");
}

}  // namespace zarvologgertests
