#include <gtest/gtest.h>

#include <string>

#include "core/StreamingAssets.h"
#include "engine/core/Engine.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/media/MP4FrameReader.h"
#include "engine/services/DataPaths.h"

// Every file the code plays from content/streaming is shipped, and each is a video that opens.
TEST(StreamingAssets, EveryListedFileIsShippedAndPlays) {
    engine::Engine e(engine::test::QuietOptions());
    for (const char* file : core::StreamingAssets::All) {
        SCOPED_TRACE(file);
        engine::MP4FrameReader reader(e.Paths().StreamingAssetsPath() + file);
        ASSERT_TRUE(reader.IsOpen());
        EXPECT_GT(reader.Duration(), 0.5);
    }
}
