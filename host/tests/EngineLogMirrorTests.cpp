/*
 * Drives a ZarvoLogger component with engine log lines and checks what arrives on the host side.
 * The fixture swaps the NativeLog sink for a recorder, so a line travels from the engine log
 * through the mirror into the fixture's own list. The selected platform variant decides the route:
 * the default one uses that sink, IOS uses the current ILegacyLogSender, and Editor forwards
 * nothing. Tests that need another variant select it before they add the mirror.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "host/crash/ILegacyLogSender.h"
#include "host/crash/NativeLog.h"
#include "host/crash/ZarvoLogger.h"
#include "host/messages/PayloadMessageBugfender.h"
#include "host/platform/PlatformVariant.h"

using namespace host;

namespace {

struct NativeLine {
    std::string method, tag, text;
    bool operator==(const NativeLine&) const = default;
};

// Stands in for the legacy host bridge.
struct LegacyBridge : engine::Component, ILegacyLogSender {
    std::vector<NativeLine> lines;
    // The line's type lands in the method slot, so both routes can be compared with the same
    // NativeLine values.
    void SendLogLine(const PayloadMessageBugfender& line) override { lines.push_back({line.type, line.tag, line.message}); }
};

class EngineLogMirrorTest : public ::testing::Test {
protected:
    EngineLogMirrorTest() {
        NativeLog::SetSink([this](const std::string& method, const std::string& tag, const std::string& text) {
            lines.push_back({method, tag, text});
        });
    }
    ZarvoLogger* AddMirror() { return engine::SceneObject::Create("ZarvoLogger")->AddComponent<ZarvoLogger>(); }

    engine::Engine engine{engine::test::QuietOptions()};
    std::vector<NativeLine> lines;
};

TEST_F(EngineLogMirrorTest, EachEngineLogLevelReachesTheHostsLoggingClassWithItsTag) {
    AddMirror();
    struct Case {
        engine::LogType type;
        std::vector<NativeLine> expected;
    };
    // Error and Exception append the stack trace after a space and a newline, Log and Warning drop
    // it, and Assert forwards nothing at all.
    const Case cases[] = {
        {engine::LogType::Log, {{"d", "Log", "message"}}},
        {engine::LogType::Warning, {{"w", "Warning", "message"}}},
        {engine::LogType::Error, {{"e", "Error", "message \nat Frame()"}}},
        {engine::LogType::Exception, {{"e", "Exception", "message \nat Frame()"}}},
        {engine::LogType::Assert, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::LogTypeName(c.type)));
        // One mirror and one list serve all cases, so lines left from the previous case would
        // break the comparison.
        lines.clear();
        engine.Log().Write(c.type, "message", "at Frame()");
        EXPECT_EQ(lines, c.expected);
    }
}

TEST_F(EngineLogMirrorTest, OnlyAnEnabledMirrorForwardsAndWorkerLinesArriveOnTheMainThread) {
    ZarvoLogger* mirror = AddMirror();
    mirror->SetEnabled(false);
    engine::Debug::Log("while disabled");
    EXPECT_TRUE(lines.empty());

    mirror->SetEnabled(true);
    // Joining first proves the worker has finished writing, so the empty list means the line is
    // waiting, not late. The engine step then delivers it.
    std::thread([] { engine::Debug::LogWarning("from a worker"); }).join();
    EXPECT_TRUE(lines.empty());
    engine.Step();
    EXPECT_EQ(lines, (std::vector<NativeLine>{{"w", "Warning", "from a worker"}}));
}

TEST_F(EngineLogMirrorTest, IOSLinesGoThroughTheLegacyBridgeAndAreDroppedWithoutOne) {
    SelectPlatformVariant(PlatformVariant::IOS);
    ZarvoLogger* mirror = AddMirror();
    mirror->TestLogs();  // no legacy bridge yet: dropped
    auto* bridge = engine::SceneObject::Create("SwiftEventManager")->AddComponent<LegacyBridge>();
    ILegacyLogSender::SetCurrent(bridge);
    mirror->TestLogs();
    // Three lines, not six, show that the earlier call was dropped and not queued. The error ends
    // in " \n" because its trace part is empty.
    EXPECT_EQ(bridge->lines, (std::vector<NativeLine>{{"print", "Log", "Logger Test Log!"},
                                                      {"warning", "Warning", "Logger Test Warning!"},
                                                      {"error", "Error", "Logger Test Error! \n"}}));
    EXPECT_TRUE(lines.empty());  // the Android class is not used on iOS
}

TEST_F(EngineLogMirrorTest, TheEditorHasNoNativeLog) {
    SelectPlatformVariant(PlatformVariant::Editor);
    AddMirror()->TestLogs();
    // The static call is checked as well, since it does not go through the component.
    ZarvoLogger::Error("tag", "text");
    EXPECT_TRUE(lines.empty());
}

}  // namespace
