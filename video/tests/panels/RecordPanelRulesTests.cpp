/*
 * Checks the fixed rules around the record panels without recording anything. Heights, progress
 * text and highlight windows come from static functions that are run over plain values with no
 * engine. The result paths and the start-up clean-up depend on the data folder, so those tests
 * make an engine and use its folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/services/DataPaths.h"
#include "video/manager/RecordersManager.h"
#include "video/panels/AutomaticRecordPanel.h"
#include "video/panels/ManualRecordPanel.h"
#include "video/panels/ReactionRecordPanel.h"

namespace video {
namespace {

using Event = AutomaticRecordPanel::NotableEvent;

TEST(RecordPanelRules, HeightRounding) {
    struct Case {
        int width;
        float aspect;
        int down;  // reaction composite
        int up;    // manual and automatic recordings
    };
    // 720 / 0.747157 = 963.66: truncated to 963, then down to 962 or up to 964.
    const Case cases[] = {{720, 9.0f / 16.0f, 1280, 1280}, {720, 0.5f, 1440, 1440}, {720, 0.747157f, 962, 964},
                          {64, 1.0f, 64, 64},                {64, 0.0f, 0, 0}};
    // The two roundings differ only where the truncated height is odd; 720 / 0.5 = 1440 is even
    // and stays. An aspect of 0 must give 0 for both.
    for (const Case& c : cases) {
        EXPECT_EQ(ReactionRecordPanel::CompositeHeight(c.width, c.aspect), c.down) << c.aspect;
        EXPECT_EQ(ManualRecordPanel::VideoHeight(c.width, c.aspect), c.up) << c.aspect;
        EXPECT_EQ(AutomaticRecordPanel::VideoHeight(c.width, c.aspect), c.up) << c.aspect;
    }
}

TEST(RecordPanelRules, ProgressText) {
    // Nothing recorded gives a blank label, not 0.0/7s. After that the elapsed time has one
    // decimal and the limit has none.
    EXPECT_EQ(ManualRecordPanel::ProgressText(0, 7), "");
    EXPECT_EQ(ManualRecordPanel::ProgressText(3.42f, 7), "3.4/7s");
    EXPECT_EQ(ManualRecordPanel::ProgressText(7.0f, 7), "7.0/7s");
}

TEST(RecordPanelRules, HighlightWindows) {
    struct Case {
        const char* name;
        // The values read as score, start and length in seconds, so {9, 30, 4} outranks both
        // events with score 5.
        std::vector<Event> events;
        float game;
        std::vector<Event> windows;
    };
    // The windows share 7 seconds. In the first case 4 + 3 use them up, and of the two events with
    // score 5 the earlier one wins. In the filler case the event takes 2, and the remaining 5 come
    // from the end: 30 - 5 = 25.
    const Case cases[] = {
        {"best first, the rest dropped", {{5, 10, 3}, {5, 20, 2}, {9, 30, 4}}, 60, {{9, 30, 4}, {5, 10, 3}}},
        {"long event cut", {{2, 10, 10}}, 60, {{2, 10, 7}}},
        {"filler of the last seconds", {{1, 4, 2}}, 30, {{1, 4, 2}, {0, 25, 5}}},
        {"no events: the end", {}, 20, {{1, 13, 20}}},
        {"short game: the whole", {{3, 1, 2}}, 5, {{1, 0, 5}}},
        {"under a second: nothing", {}, 0.6f, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AutomaticRecordPanel::ChooseWindows(c.events, 7, c.game), c.windows) << c.name;
}

TEST(RecordPanelRules, ResultNamesLieInThePersistentFolder) {
    engine::Engine e(engine::test::QuietOptions());
    const std::string folder = e.Paths().PersistentDataPath();
    EXPECT_EQ(ReactionRecordPanel::FinalVideoPath(), folder + "/Recording_Final.mp4");
    EXPECT_EQ(ManualRecordPanel::GameVideoPath(), folder + "/Recording_Game.mp4");
}

TEST(RecordPanelRules, StartUpCleanUpDeletesOnlyTheRecordersOwnFiles) {
    engine::Engine e(engine::test::QuietOptions());
    namespace fs = std::filesystem;
    const fs::path root = e.Paths().PersistentDataPath();
    // A sibling of the data folder, reached only through the link made below.
    const fs::path outside = root.parent_path() / "recorders-outside";
    fs::create_directories(outside);
    auto touch = [](const fs::path& p) { std::ofstream(p) << "x"; };
    const char* gone[] = {"recording_0123456789abcdef.mp4"};
    // These are near misses of the deleted name: capital letters, too short a middle part, an
    // extra ending. Matching must be exact and case-sensitive, or finished videos would be deleted
    // too.
    const char* kept[] = {"Recording_Final.mp4", "Recording_Game.mp4", "recording_0123456789ABCDEF.mp4",
                          "recording_short.mp4", "recording_0123456789abcdef.mp4.tmp", "notes.txt"};
    for (const char* name : gone) touch(root / name);
    for (const char* name : kept) touch(root / name);
    fs::create_directories(root / "sub");
    // A matching name one folder down must stay, as the search covers the top level only.
    touch(root / "sub" / "recording_0123456789abcdef.mp4");
    // This folder, in contrast, goes as a whole, with its subfolders.
    fs::create_directories(root / "ScreenRecordings" / "deep");
    touch(root / "ScreenRecordings" / "deep" / "a.mp4");
    fs::create_symlink(outside, root / "ScreenRecordings" / "link");
    touch(outside / "precious.mp4");

    RecordersManager::DeleteLeftoverRecordings(root.string());

    for (const char* name : gone) EXPECT_FALSE(fs::exists(root / name)) << name;
    for (const char* name : kept) EXPECT_TRUE(fs::exists(root / name)) << name;
    EXPECT_TRUE(fs::exists(root / "sub" / "recording_0123456789abcdef.mp4"));
    EXPECT_FALSE(fs::exists(root / "ScreenRecordings"));
    EXPECT_TRUE(fs::exists(outside / "precious.mp4"));  // the link was not followed
    // The folder lies outside the engine's data folder, so the test removes it itself.
    fs::remove_all(outside);
    EXPECT_TRUE(engine::test::LoggedErrors(e).empty());
}

}  // namespace
}  // namespace video
