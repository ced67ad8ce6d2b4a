/*
 * Checks that switches and handlers belong to one engine, that a switch affects only the console
 * line, and that calls without an engine do nothing. The small helpers turn a Level value into the
 * matching DeveloperLog call, so one loop can cover the three levels with the switch off and on.
 * DeveloperLog acts on the current engine, so the scope of each engine variable decides which
 * state a call reaches.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "host/log/DeveloperLog.h"

using host::DeveloperLog;

namespace {

// The order matters: the values 0, 1 and 2 index the `raised` lists and go into the trace number.
enum class Level { Log, Warning, Error };

// `flag` is the switch of the level under test only; the loop sets the others itself.
struct LevelCase {
    Level level;
    bool flag;
};

void SetFlag(Level l, bool on) {
    switch (l) {
        case Level::Log:
            DeveloperLog::SetFlagEnableDevLogs(on);
            break;
        case Level::Warning:
            DeveloperLog::SetFlagEnableDevWarnings(on);
            break;
        case Level::Error:
            DeveloperLog::SetFlagEnableDevErrors(on);
            break;
    }
}

void Write(Level l, const std::string& value, engine::SceneObject* context) {
    switch (l) {
        case Level::Log:
            DeveloperLog::Log(value, context);
            break;
        case Level::Warning:
            DeveloperLog::LogWarning(value, context);
            break;
        case Level::Error:
            DeveloperLog::LogError(value, context);
            break;
    }
}

// The default branch stands for Error and gives every path a return value.
engine::LogType ConsoleType(Level l) {
    switch (l) {
        case Level::Log:
            return engine::LogType::Log;
        case Level::Warning:
            return engine::LogType::Warning;
        default:
            return engine::LogType::Error;
    }
}

}  // namespace

TEST(DeveloperLog, FlagsStartOffInEveryEngine) {
    {
        // The inner scope ends this engine before the next one is created, so whatever the second
        // engine reads is its own state.
        engine::Engine e(engine::test::QuietOptions());
        DeveloperLog::SetFlagEnableDevLogs(true);
        DeveloperLog::SetFlagEnableDevWarnings(true);
        DeveloperLog::SetFlagEnableDevErrors(true);
        DeveloperLog::OnLog() += [](const std::string&, engine::SceneObject*) {};
    }
    engine::Engine e(engine::test::QuietOptions());
    EXPECT_FALSE(DeveloperLog::FlagEnableDevLogs());
    EXPECT_FALSE(DeveloperLog::FlagEnableDevWarnings());
    EXPECT_FALSE(DeveloperLog::FlagEnableDevErrors());
    // A delegate reads as false when it has no handlers, so the one added to the first engine did
    // not carry over.
    EXPECT_FALSE(DeveloperLog::OnLog());
}

// The switch decides only the console line; the level's own event is raised every time, and no
// other level's event is.
TEST(DeveloperLog, FlagGatesConsoleEventAlwaysRaised) {
    const LevelCase cases[] = {{Level::Log, false},    {Level::Log, true},    {Level::Warning, false},
                               {Level::Warning, true}, {Level::Error, false}, {Level::Error, true}};
    for (const LevelCase& c : cases) {
        // Gives each case its own number, equal to its place in the table: Warning with the switch
        // on is 1 * 2 + 1 = 3.
        SCOPED_TRACE(static_cast<int>(c.level) * 2 + c.flag);
        // A new engine per case also drops the previous handlers, which hold references to that
        // round's local variables.
        engine::Engine e(engine::test::QuietOptions());
        // Every other level is switched on, so a line written at the wrong level would show.
        for (Level l : {Level::Log, Level::Warning, Level::Error}) SetFlag(l, l != c.level || c.flag);
        std::vector<std::string> raised[3];
        engine::SceneObject* seenContext = nullptr;
        DeveloperLog::OnLog() += [&](const std::string& v, engine::SceneObject*) { raised[0].push_back(v); };
        DeveloperLog::OnWarning() +=
            [&](const std::string& v, engine::SceneObject*) { raised[1].push_back(v); };
        DeveloperLog::OnError() += [&](const std::string& v, engine::SceneObject* ctx) {
            raised[2].push_back(v);
            seenContext = ctx;
        };
        engine::SceneObject* context = engine::SceneObject::Create("ctx");
        // Cleared after the setup, so that the log holds only what the single Write below
        // produces.
        e.Log().ClearRecent();
        Write(c.level, "hello", context);

        int idx = static_cast<int>(c.level);
        // One call must raise exactly one event, at its own level, and none at the other two.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(raised[i].size(), i == idx ? 1u : 0u);
        EXPECT_EQ(raised[idx].front(), "hello");
        // Only the error handler stores its context, so the pointer can be compared for that level
        // alone.
        if (c.level == Level::Error) {
            EXPECT_EQ(seenContext, context);
        }
        auto recent = e.Log().Recent();
        if (c.flag) {
            ASSERT_EQ(recent.size(), 1u);
            EXPECT_EQ(recent[0].first, ConsoleType(c.level));
            EXPECT_EQ(recent[0].second, "hello");
        } else {
            // The other two switches are on here, so an empty log also shows that none of them let
            // the line through.
            EXPECT_TRUE(recent.empty());
        }
    }
}

// No engine is created, so the setter has nowhere to store its value and the switch still reads as
// off.
TEST(DeveloperLog, WithoutEngineNothingFails) {
    DeveloperLog::SetFlagEnableDevErrors(true);
    EXPECT_FALSE(DeveloperLog::FlagEnableDevErrors());
    // This handler lands on the throw-away delegate. LogError finds no event to raise, so FAIL
    // must not be reached.
    DeveloperLog::OnError() += [](const std::string&, engine::SceneObject*) { FAIL(); };
    DeveloperLog::LogError("no engine");
}
