/*
 * Exercises a summary of string changes, made of new strings, updated keys and deprecated keys,
 * along its whole path. Edits made in memory become JSON text, go to a folder and come back
 * through a second summary; other summaries start from JSON texts and are trimmed against an
 * English table. Each test creates an engine first, because the folder path and the log lines it
 * checks come from that engine.
 */
#include <set>
#include <string>
#include <vector>

#include "engine/services/DataPaths.h"
#include "engine/services/FileUtil.h"
#include "host/localization/dictionary/SubDictionary.h"
#include "host/localization/dictionary/tests/LocTestSupport.h"

namespace host::test {
namespace {

using Keys = std::set<std::string>;
using Texts = std::map<std::string, std::string>;

// Takes raw JSON texts: an object of key and text for the new strings, and arrays of keys for the
// other two.
LocSummary Summary(const std::string& newStrings, const std::string& updated, const std::string& deprecated) {
    return LocSummary(File("NewStrings", newStrings), File("UpdatedKeys", updated),
                      File("DeprecatedKeys", deprecated));
}

TEST(LocSummaryFiles, WriteOneSortedEntryPerLineBetweenEmptyLinesWithCrLf) {
    engine::Engine e(engine::test::QuietOptions());
    LocSummary summary;
    // "b" goes in before "a", so the expected text proves sorting rather than insertion order. The
    // line break in "x\ny" must come out escaped, or the entry would spread over two lines.
    summary.AddNewString("b", "x\ny");
    summary.AddNewString("a", "1");
    summary.UpdateString("a", "1");
    std::string json;
    ASSERT_TRUE(summary.CreateNewStringsJSON(json));
    EXPECT_EQ(json, "{\r\n\r\n    \"a\": \"1\",\r\n\r\n    \"b\": \"x\\ny\"\r\n\r\n}");
    ASSERT_TRUE(summary.CreateUpdatedKeysJSON(json));
    EXPECT_EQ(json, "[\r\n\r\n    \"a\"\r\n\r\n]");
    ASSERT_TRUE(summary.CreateDeprecatedKeysJSON(json));
    // Nothing is deprecated yet, so this is the empty form: one empty line between the brackets.
    EXPECT_EQ(json, "[\r\n\r\n]");

    // Saved and read back from a folder, with a warning per file.
    summary.DeprecateKey("b");
    std::string root = e.Paths().TemporaryCachePath();
    summary.SaveSummary(root, true);
    EXPECT_EQ(EngineLines(e, engine::LogType::Warning),
              (std::vector<std::string>{"NewStrings saved to: " + root + "/NewStrings.json",
                                        "UpdatedKeys saved to: " + root + "/UpdatedKeys.json",
                                        "DeprecatedKeys saved to: " + root + "/DeprecatedKeys.json"}));
    LocSummary read(root);
    EXPECT_EQ(read.NewStrings(), (Texts{{"a", "1"}}));
    EXPECT_EQ(read.UpdatedKeys(), Keys{"a"});
    EXPECT_EQ(read.DeprecatedKeys(), Keys{"b"});
}

TEST(LocSummaryFiles, ATextThatDoesNotParseGivesAnEmptyCollectionAndAnError) {
    engine::Engine e(engine::test::QuietOptions());
    // Two kinds of bad text: valid JSON of the wrong shape, and an array that is cut off. The
    // third text is good and must still load beside them.
    LocSummary summary = Summary(R"(["not", "an object"])", "[", R"(["D"])");
    EXPECT_TRUE(summary.NewStrings().empty());
    EXPECT_TRUE(summary.UpdatedKeys().empty());
    EXPECT_EQ(summary.DeprecatedKeys(), Keys{"D"});
    auto errors = engine::test::LoggedErrors(e);
    ASSERT_EQ(errors.size(), 2u);
    // rfind with position 0 can match only at the start, so this is a prefix check that leaves the
    // parser's own wording open.
    for (const std::string& error : errors) EXPECT_EQ(error.rfind("Failed to parse json: ", 0), 0u) << error;
    // Missing files are simply empty.
    LocSummary none(nullptr, nullptr, nullptr);
    EXPECT_TRUE(none.NewStrings().empty());
    // The log was not cleared, so a count that stays at 2 means the null files added no error.
    EXPECT_EQ(engine::test::LoggedErrors(e).size(), 2u);
}

TEST(LocSummaryEdits, TrimmingAgainstEnglishKeepsOnlyWhatTheTableLacks) {
    engine::Engine e(engine::test::QuietOptions());
    LocSummary summary = Summary(R"({"SAME":"same","CHANGED":"new","KNOWN":"n3","FRESH":"fresh","UPD":"u4"})",
                                 R"(["SAME","CHANGED","UPD"])", R"(["D1","D2"])");
    std::string error;
    auto english = SubDictionary::FromJson(
        TableJson("en", "2000-01-01T00:00:00Z", R"("SAME":"same","CHANGED":"old","KNOWN":"x","D1":"d")"),
        error);
    summary.StripKeys(english.get());
    // SAME goes because its text equals the English one. KNOWN goes although "n3" differs from
    // "x", since it is not listed as updated, while CHANGED is listed and stays. FRESH and UPD
    // stay because English lacks them.
    EXPECT_EQ(summary.NewStrings(), (Texts{{"CHANGED", "new"}, {"FRESH", "fresh"}, {"UPD", "u4"}}));
    EXPECT_EQ(summary.UpdatedKeys(), (Keys{"CHANGED", "UPD"}));
    // D2 goes: English has no such key left to deprecate.
    EXPECT_EQ(summary.DeprecatedKeys(), Keys{"D1"});

    std::string text;
    EXPECT_TRUE(summary.IsStringUpdated("UPD", text));
    EXPECT_EQ(text, "u4");
    // FRESH has a text but is not among the updated keys, so having a new string is not enough.
    EXPECT_FALSE(summary.IsStringUpdated("FRESH", text));

    // A deprecated key takes no text; stripping a changed key keeps it.
    summary.Upsert("D1", "again");
    EXPECT_FALSE(summary.ContainsKey("D1"));
    summary.StripKey("CHANGED");
    summary.StripKey("FRESH");
    EXPECT_EQ(summary.Keys(), (std::vector<std::string>{"CHANGED", "UPD"}));
    // The list names the keys that may stay, not those to remove: D1 is not in it and goes.
    summary.StripDeprecatedKeys({"D2"});
    EXPECT_TRUE(summary.DeprecatedKeys().empty());
}

}  // namespace
}  // namespace host::test
