#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/media/MediaModule.h"
#include "engine/services/DataPaths.h"

using namespace engine;

TEST(MediaModule, AMissingModuleIsAnErrorThatNamesWhereItWasLookedFor) {
    auto load = detail::LoadMediaModule({"/nonexistent/a/libgamelayer-media.so", "/nonexistent/b/libgamelayer-media.so"});
    EXPECT_EQ(load.codecs, nullptr);
    EXPECT_EQ(load.error,
              "the media module libgamelayer-media.so is missing (looked for /nonexistent/a/libgamelayer-media.so, "
              "/nonexistent/b/libgamelayer-media.so)");
}

TEST(MediaModule, AFileThatIsNoModuleIsRefused) {
    Engine e(test::QuietOptions());
    const std::string path = e.Paths().TemporaryCachePath() + "/libgamelayer-media.so";
    std::filesystem::create_directories(e.Paths().TemporaryCachePath());
    std::ofstream(path) << "not a library";
    auto load = detail::LoadMediaModule({path});
    EXPECT_EQ(load.codecs, nullptr);
    EXPECT_EQ(load.error.rfind("the media module " + path + " cannot be loaded: ", 0), 0u) << load.error;
}

// A test program finds the module where the build put it.
TEST(MediaModule, TheBuiltModuleIsFound) {
    const detail::MediaModuleLoad& load = detail::MediaModule();
    ASSERT_NE(load.codecs, nullptr) << load.error;
    EXPECT_EQ(load.codecs->version, detail::kMediaCodecsVersion);
}
