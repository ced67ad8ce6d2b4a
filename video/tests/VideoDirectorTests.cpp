/*
 * Steps a VideoDirector through time by hand: a Tick moves the clock on by one second, an Update
 * casts a signed vote under a name, and the cuts are read back as start and length.
 */
#include <gtest/gtest.h>

#include "engine/media/FixedIntervalClock.h"
#include "video/recording/VideoDirector.h"

namespace video {
namespace {

using Cut = VideoDirector::Cut;

// One tick a second, advanced by the test.
std::shared_ptr<engine::FixedIntervalClock> Clock() { return std::make_shared<engine::FixedIntervalClock>(1.0, false); }

TEST(VideoDirectorTest, TheSignOfTheMeanVoteOpensAndClosesCuts) {
    auto clock = Clock();
    VideoDirector director(clock, false);
    clock->Tick();
    director.Update("a", true, 1);  // mean 1: open at 1
    EXPECT_TRUE(director.IsCutOpen());
    clock->Tick();
    director.Update("b", false, 1);  // mean 0: nothing
    EXPECT_TRUE(director.IsCutOpen());
    clock->Tick();
    director.Update("b", false, 3);  // mean -1: close at 3
    EXPECT_FALSE(director.IsCutOpen());
    // A cut holds its start and its length, not its end: opened at 1 and closed at 3 gives {1, 2}.
    EXPECT_EQ(director.GetCuts(), (std::vector<Cut>{{1, 2}}));
    clock->Tick();
    director.Update("b", false, 5);  // still negative, closed: nothing
    EXPECT_EQ(director.GetCuts().size(), 1u);
}

TEST(VideoDirectorTest, AnOpenCutIsReportedUpToNowAndStaysOpen) {
    auto clock = Clock();
    // Passing true starts with a cut already open from 0, before there is a vote.
    VideoDirector director(clock, true);
    clock->Tick();
    EXPECT_EQ(director.GetCuts(), (std::vector<Cut>{{0, 1}}));
    clock->Tick();
    EXPECT_EQ(director.GetCuts(), (std::vector<Cut>{{0, 2}}));
    // This vote closes the cut at 2, so the tick after it no longer lengthens it.
    director.Update("a", false, 1);
    clock->Tick();
    EXPECT_EQ(director.GetCuts(), (std::vector<Cut>{{0, 2}}));
}

}  // namespace
}  // namespace video
