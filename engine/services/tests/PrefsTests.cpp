/*
 * Checks the preferences store through its public calls and through the file it leaves on disk.
 * Persistence is tested by building a second Prefs on the same path, since the file is read only
 * at construction. A subclass that can refuse the rename stands in for a crash during a save.
 * Tests that care about logging clear the recent entries first, so that earlier errors don't
 * count.
 */
#include "engine/services/Prefs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/core/Log.h"
#include "engine/services/FileUtil.h"
#include "engine/services/tests/TempFolder.h"

namespace {

using engine::Prefs;
namespace File = engine::File;

class PrefsTest : public TempFolderTest {};

// Stops a save between the durable temporary write and the rename, as a crash would.
class CrashingPrefs : public Prefs {
public:
    using Prefs::Prefs;
    // While false, saves complete normally; a test sets it to make the next one stop.
    bool crash = false;
    std::filesystem::path leftover;

protected:
    bool BeforeReplace(const std::filesystem::path& temp) override {
        // Recorded on each save, so a test can look for the temporary file after the call has
        // returned.
        leftover = temp;
        return !crash;
    }
};

bool AnErrorWasLogged() {
    for (auto& [type, message] : engine::CurrentLogger().Recent())
        if (type == engine::LogType::Error) return true;
    return false;
}

TEST_F(PrefsTest, KeysAreTypedAndGettingAnotherTypeGivesTheDefault) {
    Prefs p(Path("prefs.json"));
    EXPECT_FALSE(p.HasKey("a"));
    EXPECT_EQ(p.GetInt("a", 9), 9);
    p.SetInt("a", 1);
    EXPECT_EQ(p.GetInt("a"), 1);
    EXPECT_EQ(p.GetFloat("a", 5.0f), 5.0f);
    EXPECT_EQ(p.GetString("a", "d"), "d");
    p.SetFloat("a", 2.5f);  // replaces value and type
    EXPECT_EQ(p.GetInt("a", 7), 7);
    EXPECT_EQ(p.GetFloat("a"), 2.5f);
    p.SetString("s", "");
    EXPECT_TRUE(p.HasKey("s"));
    // An empty string is a stored value, so the default must not replace it.
    EXPECT_EQ(p.GetString("s", "d"), "");
    p.DeleteKey("a");
    EXPECT_FALSE(p.HasKey("a"));
    EXPECT_TRUE(p.HasKey("s"));
    p.SetInt("kept", 3);
    p.SetString("gone", "x");
    const std::string_view keep[] = {"kept", "s"};
    p.DeleteAllExcept(keep);
    EXPECT_EQ(p.GetInt("kept"), 3);
    EXPECT_TRUE(p.HasKey("s"));
    EXPECT_FALSE(p.HasKey("gone"));
    p.DeleteAll();
    EXPECT_FALSE(p.HasKey("s"));
}

TEST_F(PrefsTest, SavedValuesReloadAndUnsavedOnesDoNot) {
    {
        Prefs p(Path("data/prefs.json"));  // the folder does not exist yet
        // The lowest int, written as a subtraction because 2147483648 doesn't fit in an int
        // literal.
        p.SetInt("neg", -2147483647 - 1);
        p.SetFloat("f", 0.1f);
        p.SetFloat("nan", std::nanf(""));
        p.SetString("text", "h\xC3\xA9 \"quoted\"\n");
        p.SetString("OfflineManager", R"({"games":[1,2]})");
        ASSERT_TRUE(p.Save());
        p.SetInt("unsaved", 1);
    }
    Prefs back(Path("data/prefs.json"));
    EXPECT_EQ(back.GetInt("neg"), -2147483647 - 1);
    EXPECT_EQ(back.GetFloat("f"), 0.1f);
    // NaN compares unequal to itself, so EXPECT_EQ could not confirm this value.
    EXPECT_TRUE(std::isnan(back.GetFloat("nan")));
    EXPECT_EQ(back.GetString("text"), "h\xC3\xA9 \"quoted\"\n");
    EXPECT_EQ(back.GetString("OfflineManager"), R"({"games":[1,2]})");
    EXPECT_EQ(back.GetInt("f", -1), -1);  // types survive the file
    EXPECT_FALSE(back.HasKey("unsaved"));

    back.DeleteKey("text");
    ASSERT_TRUE(back.Save());
    // The deleted key must be gone from the file as well, since Save writes the whole map and
    // doesn't merge with the old content.
    EXPECT_FALSE(Prefs(Path("data/prefs.json")).HasKey("text"));
}

TEST_F(PrefsTest, ACrashBetweenWriteAndRenameKeepsTheOldStore) {
    const std::string file = Path("prefs.json");
    CrashingPrefs p(file);
    p.SetInt("a", 1);
    ASSERT_TRUE(p.Save());
    const auto before = File::ReadAllText(file);

    p.SetInt("a", 2);
    p.SetString("b", "new");
    p.crash = true;
    // The refused save changes only the file's fate: p still holds a = 2 and "b" in memory, which
    // the later save writes out.
    EXPECT_FALSE(p.Save());
    EXPECT_TRUE(File::Exists(p.leftover));  // the new content was written, never renamed
    EXPECT_EQ(File::ReadAllText(file), before);
    // Each temporary Prefs reads the file afresh, so these lines see the disk and not p's memory.
    EXPECT_EQ(Prefs(file).GetInt("a"), 1);
    EXPECT_FALSE(Prefs(file).HasKey("b"));

    p.crash = false;  // the next save goes through despite the leftover
    ASSERT_TRUE(p.Save());
    EXPECT_EQ(Prefs(file).GetInt("a"), 2);
}

TEST_F(PrefsTest, AnUnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
    // Broken syntax, a string where an int belongs, two roots that aren't objects, and an array
    // where a string belongs: each must make the whole file count as unreadable.
    const std::string bad[] = {"{not json", R"({"int":{"a":"x"}})", "null", "[1]", R"({"string":{"k":[1]}})"};
    for (const auto& content : bad) {
        const std::string file = Path("prefs.json");
        ASSERT_TRUE(File::WriteAllText(file, content));
        engine::CurrentLogger().ClearRecent();
        Prefs p(file);
        EXPECT_TRUE(AnErrorWasLogged()) << content;
        EXPECT_FALSE(p.HasKey("a")) << content;
        EXPECT_FALSE(File::Exists(file)) << content;
        // From the second round on, a ".corrupt" file from the round before is already there, so
        // this also shows that the newer bad file replaces it.
        EXPECT_EQ(File::ReadAllText(file + ".corrupt"), content);
        p.SetInt("a", 3);
        // Saving must work after the bad file was moved away, and the new store must load
        // normally.
        ASSERT_TRUE(p.Save());
        EXPECT_EQ(Prefs(file).GetInt("a"), 3);
        File::Delete(file);
    }
}

TEST_F(PrefsTest, AMissingFileIsAnEmptyStoreAndNoError) {
    engine::CurrentLogger().ClearRecent();
    Prefs p(Path("prefs.json"));
    EXPECT_FALSE(AnErrorWasLogged());
    EXPECT_FALSE(File::Exists(Path("prefs.json")));
}

}  // namespace
