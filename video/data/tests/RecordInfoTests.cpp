/*
 * Checks that default-made record infos are empty and that the full constructors put each argument
 * in its own field.
 */
#include <gtest/gtest.h>

#include "video/data/ManualRecordInfo.h"
#include "video/data/ReactionRecordInfo.h"

namespace video {
namespace {

TEST(RecordInfo, DefaultsHaveNoPathAndNoClips) {
    EXPECT_FALSE(ReactionRecordInfo().recordingPath.has_value());
    EXPECT_EQ(ReactionRecordInfo().clipCount, 0);
    EXPECT_FALSE(ReactionRecordInfo().hasReaction);
    EXPECT_FALSE(ManualRecordInfo().recordingPath.has_value());
    EXPECT_EQ(ManualRecordInfo().clipCount, 0);
}

TEST(RecordInfo, ConstructorsStoreTheirArgumentsInOrder) {
    const ReactionRecordInfo reaction("/data/reaction.mp4", true, 3, "Homepage");
    // The field is an optional compared with a plain string, so this also fails when no path is
    // held.
    EXPECT_EQ(reaction.recordingPath, "/data/reaction.mp4");
    EXPECT_TRUE(reaction.hasReaction);
    EXPECT_EQ(reaction.clipCount, 3);
    EXPECT_EQ(reaction.lastViewVisited, "Homepage");

    // The count differs from the one above, so the two records' expected values stay distinct.
    const ManualRecordInfo manual("/data/manual.mp4", 4);
    EXPECT_EQ(manual.recordingPath, "/data/manual.mp4");
    EXPECT_EQ(manual.clipCount, 4);
}

}  // namespace
}  // namespace video
