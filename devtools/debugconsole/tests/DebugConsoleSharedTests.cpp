/*
 * Checks which option pages the shared debug console code registers, at what moment and in what
 * order. The fixture gives each test a new engine; a test that wants a console calls
 * DebugConsole::Initialise before WaitForBuildType, then reads the page names back. Whether
 * localization is ready at that call decides if the language page is added at once or on a later
 * frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devtools/debugconsole/AccountQATools.h"
#include "devtools/debugconsole/DebugConsoleShared.h"
#include "engine/core/Engine.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/debugconsole/DebugConsole.h"
#include "host/localization/dictionary/LocDictionary.h"

namespace consolesharedtest {
namespace {

using devtools::DebugConsoleShared;
namespace DebugConsole = engine::debugconsole::DebugConsole;

std::vector<std::string> SharedPageNames() {
    std::vector<std::string> names;
    // Without a console the result is an empty list, so a comparison with expected names fails
    // cleanly instead of dereferencing null.
    if (auto* console = DebugConsole::Instance())
        for (const auto& page : console->OptionContainers()) names.push_back(page->PageName());
    return names;
}

const std::vector<std::string> kFirstSharedPages = {"AccountQATools", "LogQATools", "CacheQATools"};
const std::vector<std::string> kAllSharedPages = {"AccountQATools", "LogQATools", "CacheQATools", "LanguageQATools"};

struct SharedConsolePages : ::testing::Test {
    engine::Engine e{engine::test::QuietOptions()};
};

TEST_F(SharedConsolePages, WithLocalizationReadyAllFourPagesComeInOrderWithinTheCall) {
    // Set before WaitForBuildType, so the fourth page needs no engine step. Without this line the
    // list would stop at three names, as in the next test.
    host::LocDictionary::SetIsReady(true);
    DebugConsole::Initialise();
    DebugConsoleShared::WaitForBuildType();

    EXPECT_EQ(SharedPageNames(), kAllSharedPages);
    ASSERT_NE(DebugConsoleShared::AccountQaTools(), nullptr);
    EXPECT_EQ(DebugConsoleShared::AccountQaTools()->Coins(), 10);

    // Once per app run: a second call adds nothing and keeps the account page.
    auto account = DebugConsoleShared::AccountQaTools();
    DebugConsoleShared::WaitForBuildType();
    // Two frames give a page addition that was put off the chance to show up as a duplicate.
    e.Step(2);
    EXPECT_EQ(SharedPageNames(), kAllSharedPages);
    EXPECT_EQ(DebugConsoleShared::AccountQaTools(), account);
}

TEST_F(SharedConsolePages, TheLanguagePageWaitsForTheFirstFrameOnWhichLocalizationIsReady) {
    DebugConsole::Initialise();
    DebugConsoleShared::WaitForBuildType();
    EXPECT_EQ(SharedPageNames(), kFirstSharedPages);
    // Frames alone must not bring the page; the flag is still unset here.
    e.Step(3);
    EXPECT_EQ(SharedPageNames(), kFirstSharedPages);

    host::LocDictionary::SetIsReady(true);
    e.Step();
    EXPECT_EQ(SharedPageNames(), kAllSharedPages);
}

TEST_F(SharedConsolePages, ThePanelsVisibilityReachesTheSubscriberOnly) {
    DebugConsole::Initialise();
    // Nobody listens yet: nothing happens.
    DebugConsoleShared::DoPanelVisibilityChanged(true);
    DebugConsoleShared::WaitForBuildType();
    std::vector<bool> seen;
    auto record = [&seen](bool visible) { seen.push_back(visible); };
    // Subscribed after the earlier notification, so seen holds {true, false} from the show and the
    // hide, without a leading true.
    DebugConsoleShared::OnDebuggerVisibilityChanged() += record;

    auto* console = DebugConsole::Instance();
    console->ShowPanel();
    console->HidePanel();
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    // The handler holds a reference to the local vector, while the event is reached through a
    // static accessor and outlives this test. Clearing it keeps a later notification from writing
    // to a dead vector.
    DebugConsoleShared::OnDebuggerVisibilityChanged() = nullptr;
}

TEST_F(SharedConsolePages, WithoutAConsoleThePagesAreMadeAndNothingIsShown) {
    host::LocDictionary::SetIsReady(true);
    DebugConsoleShared::WaitForBuildType();
    EXPECT_NE(DebugConsoleShared::AccountQaTools(), nullptr);
    EXPECT_EQ(DebugConsole::Instance(), nullptr);
    EXPECT_TRUE(engine::test::LoggedErrors(e).empty());
}

}  // namespace
}  // namespace consolesharedtest
