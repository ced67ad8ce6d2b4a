/*
 * Exercises the file helpers and DataPaths against real files in a temporary folder supplied by
 * the fixture base. The tests mostly write a file, act on it, then read back both the result and
 * what is left in the folder, so stray or missing files show up as well as wrong return values.
 * One test forks a child process to obtain the id of a writer that has ended, and another builds a
 * Prefs to trigger the clean-up of its temporaries.
 */
#include "engine/services/FileUtil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/services/DataPaths.h"
#include "engine/services/Prefs.h"
#include "engine/services/tests/TempFolder.h"

namespace {

namespace File = engine::File;
using Bytes = std::vector<uint8_t>;

class FileUtilTest : public TempFolderTest {
protected:
    // Creates missing parent folders first, because WriteAllText needs an existing folder. The
    // ASSERT inside returns only from this helper, not from the calling test.
    void Touch(const std::string& relative, std::string_view text = "x") {
        File::CreateDirectory(std::filesystem::path(Path(relative)).parent_path());
        ASSERT_TRUE(File::WriteAllText(Path(relative), text));
    }
    // Strips the root and the slash after it, so expected lists can be written as relative paths.
    // With root "/t/r", "/t/r/sub/a" becomes "sub/a".
    std::vector<std::string> Names(const std::vector<std::string>& paths) {
        std::vector<std::string> out;
        for (const auto& p : paths) out.push_back(p.substr(Root().generic_string().size() + 1));
        return out;
    }
};

TEST_F(FileUtilTest, ReadAllTextHandlesByteOrderMarks) {
    const std::string expected = "h\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";  // "hé€😀"
    // The last character checks surrogate pairs: units D83D and DE00 combine to 0x10000 + (0x3D <<
    // 10) + 0x200 = 0x1F600, which is F0 9F 98 80 in UTF-8. The two UTF-16 rows hold the same text
    // with each byte pair swapped.
    const std::pair<Bytes, std::string> cases[] = {
        {{'h', 0xC3, 0xA9}, "h\xC3\xA9"},
        {{0xEF, 0xBB, 0xBF, 'h', 0xC3, 0xA9}, "h\xC3\xA9"},
        {{0xFF, 0xFE, 'h', 0, 0xE9, 0, 0xAC, 0x20, 0x3D, 0xD8, 0x00, 0xDE}, expected},
        {{0xFE, 0xFF, 0, 'h', 0, 0xE9, 0x20, 0xAC, 0xD8, 0x3D, 0xDE, 0x00}, expected},
        {{0xFF, 0xFE, 0x3D, 0xD8, 'h', 0}, "\xEF\xBF\xBDh"},  // unpaired high surrogate
        {{0xFF, 0xFE, 'h', 0, 'i'}, "h\xEF\xBF\xBD"},         // odd byte at the end
        {{0xEF, 0xBB, 0xBF}, ""},
        {{}, ""},
    };
    for (const auto& [bytes, text] : cases) {
        ASSERT_TRUE(File::WriteAllBytes(Path("t.txt"), bytes));
        EXPECT_EQ(File::ReadAllText(Path("t.txt")), text);
        // The raw read must still include the byte-order mark that the text read drops.
        EXPECT_EQ(File::ReadAllBytes(Path("t.txt")), bytes);
    }
    // Emptied so that the count below covers just the two failing reads, one logged entry each.
    engine::CurrentLogger().ClearRecent();
    EXPECT_FALSE(File::ReadAllText(Path("missing.txt")).has_value());
    // A folder exists but has no bytes to read, so it must fail like a missing file.
    EXPECT_FALSE(File::ReadAllBytes(Root()).has_value());
    EXPECT_EQ(engine::CurrentLogger().Recent().size(), 2u);
    EXPECT_FALSE(File::WriteAllText(Path("no/such/folder/t.txt"), "x"));
}

TEST_F(FileUtilTest, WildcardsMatchFileNames) {
    // The rows cover a star matching nothing, a suffix that must reach the end of the name, and
    // case. "a.mp4.mp4" needs the star to stretch past the first ".mp4"; a matcher that settles
    // for the earliest fit would fail it.
    const std::tuple<std::string_view, std::string_view, bool> cases[] = {
        {"recording1.mp4", "recording*.mp4", true},
        {"recording.mp4", "recording*.mp4", true},
        {"recording.mp4.tmp", "recording*.mp4", false},
        {"Recording1.mp4", "recording*.mp4", false},
        {"a.mp4.mp4", "*.mp4", true},
        {"abc", "a?c", true},
        {"ac", "a?c", false},
        {"", "*", true},
        {"x", "", false},
        {"aXbXc", "a*b*c", true},
        {"aXbX", "a*b*c", false},
        {"any", "*", true},
        {"a*b", "a*b", true},
    };
    for (const auto& [name, pattern, match] : cases)
        EXPECT_EQ(File::MatchesWildcard(name, pattern), match) << name << " ~ " << pattern;
}

TEST_F(FileUtilTest, EnumerateFilesFiltersSortsAndRecurses) {
    for (const char* f :
         {"recording2.mp4", "recording.mp4", "recording1.mp4.tmp", "other.mp4", "sub/recording3.mp4"})
        Touch(f);
    // A folder whose name fits the pattern, to show that only files are listed.
    File::CreateDirectory(Path("recording-dir.mp4"));
    // Ordinal order puts "recording.mp4" before "recording2.mp4" because '.' (0x2E) sorts below
    // '2' (0x32).
    EXPECT_EQ(Names(File::EnumerateFiles(Root(), "recording*.mp4")),
              (std::vector<std::string>{"recording.mp4", "recording2.mp4"}));
    EXPECT_EQ(Names(File::EnumerateFiles(Root(), "recording*.mp4", true)),
              (std::vector<std::string>{"recording.mp4", "recording2.mp4", "sub/recording3.mp4"}));
    // The four files directly in the root; the one in "sub" and both folders don't count.
    EXPECT_EQ(File::EnumerateFiles(Root()).size(), 4u);
    EXPECT_TRUE(File::EnumerateFiles(Path("missing")).empty());
}

TEST_F(FileUtilTest, WriteAtomicallyReplacesWholeOrNotAtAll) {
    const std::string file = Path("store.json");
    ASSERT_TRUE(File::WriteAtomically(file, "old"));
    ASSERT_TRUE(File::WriteAtomically(file, Bytes{'n', 'e', 'w'}));
    EXPECT_EQ(File::ReadAllText(file), "new");
    EXPECT_EQ(File::EnumerateFiles(Root()).size(), 1u);  // no temporary file left

    std::filesystem::path temp;
    // Returning false stops the write after the temporary file is complete but before the rename,
    // which is the state a crash would leave.
    EXPECT_FALSE(File::WriteAtomically(file, "newer", [&](const std::filesystem::path& t) {
        temp = t;
        return false;
    }));
    EXPECT_EQ(File::ReadAllText(file), "new");
    // The temporary file must share the target's folder, since a rename replaces a file in one
    // step only within a single file system.
    EXPECT_EQ(temp.parent_path(), Root());
    EXPECT_EQ(File::ReadAllText(temp), "newer");

    EXPECT_FALSE(File::WriteAtomically(Path("no/folder/x"), "x"));

    // The unsynced form replaces the same way.
    ASSERT_TRUE(File::WriteAtomicallyUnsynced(file, "newest"));
    EXPECT_EQ(File::ReadAllText(file), "newest");
    EXPECT_EQ(File::EnumerateFiles(Root()).size(), 2u);  // the file and the kept temporary above
    EXPECT_FALSE(File::WriteAtomicallyUnsynced(Path("no/folder/x"), "x"));
}

TEST_F(FileUtilTest, StaleTemporariesOfEndedWritersAreRemovedAtTheNextStart) {
    // A writer that has ended: a child that exits at once.
    pid_t child = fork();
    // _exit skips the exit handlers and stream flushing inherited from the test process, which
    // would otherwise run a second time in the child.
    if (child == 0) _exit(0);
    ASSERT_GT(child, 0);
    // Reaps the child. Until then its id still belongs to a zombie process and could pass for a
    // running one.
    waitpid(child, nullptr, 0);
    const std::string dead = std::to_string(child);
    const std::string self = std::to_string(getpid());
    // Only the two names with the ended process's id after "prefs.json.tmp" may go. The others
    // must stay: the store itself, a temporary of this running process, one with no number where
    // the id belongs, and one beside a different file.
    for (const std::string& name : std::vector<std::string>{"prefs.json", "prefs.json.tmp" + dead + "-0", "prefs.json.tmp" + dead + "-7",
                                    "prefs.json.tmp" + self + "-1", "prefs.json.tmpx-1", "other.json.tmp" + dead + "-0"})
        Touch(name, "{}");
    {
        engine::Prefs prefs(Path("prefs.json"));  // reading the preferences clears the stale ones
    }
    EXPECT_EQ(Names(File::EnumerateFiles(Root())),
              (std::vector<std::string>{"other.json.tmp" + dead + "-0", "prefs.json",
                                        "prefs.json.tmp" + self + "-1", "prefs.json.tmpx-1"}));
}

TEST_F(FileUtilTest, MoveAndCopyReplaceOnlyWithOverwrite) {
    struct Case {
        bool copy, overwrite, targetExists, ok;
    };
    const Case cases[] = {
        {false, false, false, true}, {false, false, true, false}, {false, true, true, true},
        {true, false, false, true},  {true, false, true, false},  {true, true, true, true},
    };
    // Each round rebuilds both files, since a successful move takes the source away. Deleting a
    // target that isn't there is allowed, so the first round needs no special case.
    for (const auto& c : cases) {
        Touch("from.txt", "source");
        File::Delete(Path("to.txt"));
        if (c.targetExists) Touch("to.txt", "target");
        auto op = c.copy ? File::Copy : File::Move;
        EXPECT_EQ(op(Path("from.txt"), Path("to.txt"), c.overwrite), c.ok);
        // The failing rows are those where a target exists and overwrite is off, so the old target
        // text must still be there.
        EXPECT_EQ(File::ReadAllText(Path("to.txt")), c.ok ? "source" : "target");
        EXPECT_EQ(File::Exists(Path("from.txt")), c.copy || !c.ok);
    }
    EXPECT_FALSE(File::Move(Path("missing"), Path("x"), true));
    EXPECT_FALSE(File::Copy(Path("missing"), Path("x"), true));
    // Even with overwrite on, a folder is no valid target, and the refused move must leave its
    // source in place.
    File::CreateDirectory(Path("dir"));
    EXPECT_FALSE(File::Copy(Path("to.txt"), Path("dir"), true));
    EXPECT_FALSE(File::Move(Path("to.txt"), Path("dir"), true));
    EXPECT_TRUE(File::Exists(Path("to.txt")));
}

TEST_F(FileUtilTest, DeleteAndCreateFolders) {
    EXPECT_TRUE(File::CreateDirectory(Path("a/b/c")));
    // Repeating the call succeeds because the folder is already there.
    EXPECT_TRUE(File::CreateDirectory(Path("a/b/c")));
    EXPECT_TRUE(File::DirectoryExists(Path("a/b/c")));
    EXPECT_FALSE(File::Exists(Path("a/b/c")));
    Touch("a/b/f.txt");
    // A file already holds this name, so the call must fail and leave the file alone.
    EXPECT_FALSE(File::CreateDirectory(Path("a/b/f.txt")));
    EXPECT_TRUE(File::Exists(Path("a/b/f.txt")));

    EXPECT_TRUE(File::Delete(Path("a/missing.txt")));
    EXPECT_FALSE(File::Delete(Path("a/b")));
    // Without the recursive flag a folder with contents is refused, and nothing below it may be
    // lost.
    EXPECT_FALSE(File::DeleteDirectory(Path("a"), false));
    EXPECT_TRUE(File::DirectoryExists(Path("a/b/c")));
    EXPECT_TRUE(File::DeleteDirectory(Path("a"), true));
    EXPECT_FALSE(File::DirectoryExists(Path("a")));
    // Unlike deleting a missing file, deleting a missing folder reports failure.
    EXPECT_FALSE(File::DeleteDirectory(Path("a"), true));
    EXPECT_TRUE(File::CreateDirectory(Path("e")));
    EXPECT_TRUE(File::DeleteDirectory(Path("e"), false));
}

TEST(FileUtil, CombineAndFileUri) {
    const std::tuple<std::string_view, std::string_view, std::string_view> joins[] = {
        {"a", "b", "a/b"}, {"a/", "b", "a/b"},    {"", "b", "b"},
        {"a", "", "a"},    {"a", "/abs", "/abs"}, {"/root/x", "y/z.txt", "/root/x/y/z.txt"},
    };
    for (const auto& [a, b, joined] : joins) EXPECT_EQ(File::Combine(a, b), joined);

    // The two UTF-8 bytes of the accented letter are escaped one by one, while the slashes stay as
    // separators.
    EXPECT_EQ(File::ToFileUri("/tmp/a b/\xC3\xA9.mp4"), "file:///tmp/a%20b/%C3%A9.mp4");
    EXPECT_EQ(File::ToFileUri("/x/100%#1?.png"), "file:///x/100%25%231%3F.png");
    const std::string cwd = std::filesystem::current_path().generic_string();
    EXPECT_EQ(File::ToFileUri("rel/f.txt"), File::ToFileUri(cwd + "/rel/f.txt"));
}

class DataPathsTest : public TempFolderTest {};

TEST_F(DataPathsTest, RootsAreAbsoluteAndCreatedOnDemand) {
    // The trailing slash, "." and "x/.." check that the paths are normalized; "cache/x/.." must
    // come out as "cache".
    engine::DataPaths paths(Root() / "persist/", Root() / "stream" / "." / "", Root() / "cache/x/..");
    const std::string root = Root().generic_string();
    EXPECT_FALSE(File::DirectoryExists(root + "/persist"));
    EXPECT_EQ(paths.PersistentDataPath(), root + "/persist");
    EXPECT_TRUE(File::DirectoryExists(root + "/persist"));
    EXPECT_EQ(paths.StreamingAssetsPath(), root + "/stream");
    // Asking for the streaming path doesn't create its folder, unlike the persistent and cache
    // paths.
    EXPECT_FALSE(File::DirectoryExists(root + "/stream"));
    EXPECT_EQ(paths.TemporaryCachePath(), root + "/cache");
    EXPECT_TRUE(File::DirectoryExists(root + "/cache"));

    File::DeleteDirectory(root + "/persist", true);  // a cleared cache comes back
    // The getter creates the folder on each request that finds it missing, not just on the first.
    EXPECT_TRUE(File::DirectoryExists(paths.PersistentDataPath()));

    const std::string cwd = std::filesystem::current_path().generic_string();
    EXPECT_EQ(engine::DataPaths("p", "s", "t").StreamingAssetsPath(), cwd + "/s");
}

}  // namespace
