/*
 * Follows a translation sheet from CSV text to language tables. CSVReader splits the text into
 * rows, LocDictionary takes spaces out of tags and braces, and LoadCSV collects one column per
 * language before merging them into the registered tables. The fixture registers a small English
 * table first, so a test can tell a finished merge from an import that stopped early.
 */
#include <string>
#include <utility>
#include <vector>

#include "engine/services/DataPaths.h"
#include "engine/services/FileUtil.h"
#include "host/localization/dictionary/CSVReader.h"
#include "host/localization/dictionary/SubDictionary.h"
#include "host/localization/dictionary/tests/LocTestSupport.h"

namespace host::test {
namespace {

using Rows = std::vector<std::vector<std::string>>;
using Texts = std::vector<std::pair<std::string, std::string>>;

// Collects the rows through the callback and checks their numbering on the way: each number must
// equal the count of rows already stored, so it starts at 0 and has no gaps. Returning true asks
// for the next row.
Rows Read(const std::string& text) {
    Rows rows;
    CSVReader::LoadFromString(text, [&](int number, const std::vector<std::string>& cells) {
        EXPECT_EQ(number, static_cast<int>(rows.size()));
        rows.push_back(cells);
        return true;
    });
    return rows;
}

TEST(CSVReaderRows, QuotesLineEndsAndTheLastRow) {
    struct Case {
        const char* text;
        Rows rows;
    };
    // A doubled quote inside quotes gives one quote, and a CRLF inside quotes becomes a single
    // "\n". In "a,\n\n\"\"" the trailing comma yields an empty second cell, the blank line is a
    // row with one empty cell, and the quoted empty cell at the end counts as a row without a line
    // end. Empty text has no rows at all.
    const Case cases[] = {
        {"a,\"b,\"\"c\"\"\",d\n", {{"a", "b,\"c\"", "d"}}},
        {"a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
        {"a,b\nc,d", {{"a", "b"}, {"c", "d"}}},
        {"\"x\r\ny\",z\n", {{"x\ny", "z"}}},
        {"a,\n\n\"\"", {{"a", ""}, {""}, {""}}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Read(c.text), c.rows) << c.text;

    int seen = 0;
    // The callback returns true for "a" (1 < 2) and false for "b" (2 < 2). Reading stops there,
    // "c" is not delivered, and the false result tells the caller that it was cut short.
    EXPECT_FALSE(CSVReader::LoadFromString("a\nb\nc\n",
                                           [&](int, const std::vector<std::string>&) { return ++seen < 2; }));
    EXPECT_EQ(seen, 2);
}

TEST(CSVImportText, SpacesGoOnlyInsideTagsAndBraces) {
    struct Case {
        const char* text;
        const char* stripped;
    };
    // Spaces between words stay, even doubled ones. Inside a pair every space goes, not just those
    // at the edges: "{b c}" becomes "{bc}".
    for (const Case& c :
         {Case{"two  words here", "two  words here"}, Case{"you have { 0 } coins", "you have {0} coins"},
          Case{"<color = #fff >big day</color >", "<color=#fff>big day</color>"},
          Case{"a {b c} d <e f> g", "a {bc} d <ef> g"}})
        EXPECT_EQ(LocDictionary::StripSpacesInsideTagsOrBraces(c.text), c.stripped) << c.text;
}

class MasterCsvTest : public LocDictionaryTest {
protected:
    // The built-in table is handed over before Setup so that it is registered when a test body
    // starts.
    MasterCsvTest() {
        dictionary->SetBuiltInTranslations(
            {File("en", TableJson("en", "2000-01-01T00:00:00Z", R"("OLD":"old")"))});
        dictionary->Setup();
    }
    // Gives a table's entries in their stored order. Texts is a vector here, so comparisons check
    // the order of the keys as well as their texts. An unregistered language gives an empty list.
    Texts Table(const std::string& language) const {
        const std::shared_ptr<ISubDictionary>* table = dictionary->Translations().Find(language);
        if (!table) return {};
        const auto* sub = dynamic_cast<const SubDictionary*>(table->get());
        return Texts(sub->Dictionary().begin(), sub->Dictionary().end());
    }
};

TEST_F(MasterCsvTest, ImportsOneTablePerLanguageColumn) {
    LocDictionary::SetCurrentLanguage("es");
    dictionary->LoadCSV(SourceDir() + "/host/localization/dictionary/tests/MasterSheet.csv");
    EXPECT_TRUE(LoggedErrorsOf().empty());
    EXPECT_EQ(LocDictionary::SupportedLanguages(), (std::vector<std::string>{"en", "es", "INVALID CODE"}));
    // The import is newer than the built-in English table, so it replaces its keys.
    EXPECT_EQ(Table("en"),
              (Texts{{"CORE_GO", "go!"}, {"CORE_FMT", "you have {0} <b>coins</b>"}, {"EMPTY", ""}}));
    EXPECT_EQ(Table("es"),
              (Texts{{"CORE_GO", "¡vamos, ya!"}, {"CORE_FMT", "tienes {0} monedas"}, {"EMPTY", ""}}));
    // A column without a usable language code is still imported, under this literal name, and
    // keeps a separate display name.
    EXPECT_EQ(Table("INVALID CODE"), (Texts{{"CORE_GO", ""}, {"CORE_FMT", "x"}, {"EMPTY", ""}}));
    EXPECT_EQ(dictionary->GetLanguageDisplayName("INVALID CODE"), "Klingon");
    // The collected columns are gone after a completed import; a failed one leaves them behind, as
    // the next test shows.
    EXPECT_TRUE(dictionary->Languages().empty());
    // The language was "es" before the import, so LoadCSV itself ends by switching to English.
    EXPECT_EQ(LocDictionary::CurrentLanguage(), "en");
    EXPECT_EQ(refreshed.back(), "en");
}

TEST_F(MasterCsvTest, ADuplicateKeyOrASurplusCellStopsTheImportBeforeAnyMerge) {
    struct Case {
        const char* text;
        const char* error;
    };
    // In the first sheet the second "a" stops the reading, so "c" is never stored. In the second,
    // the header has five cells and the last row six; that row is number 3 because the header
    // counts as row 0. The row "b,,,2" is shorter than the header, which is allowed.
    const Case cases[] = {
        {"k,,,English,Spanish\na,,,1,uno\nb,,,2\na,,,3\nc,,,4\n",
         "An item with the same key has already been added. Key: a"},
        {"k,,,English,Spanish\na,,,1,uno\nb,,,2\nc,,,4,cuatro,surplus\n",
         "Master CSV row 3 has more cells than the header has columns."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        // Both cases share one dictionary and one log, so the first case's error must not be
        // counted in the second.
        e.Log().ClearRecent();
        std::string path = e.Paths().TemporaryCachePath() + "/sheet.csv";
        ASSERT_TRUE(engine::File::WriteAllText(path, c.text));
        dictionary->LoadCSV(path);
        EXPECT_EQ(LoggedErrorsOf(), std::vector<std::string>{c.error});
        EXPECT_EQ(Table("en"), (Texts{{"OLD", "old"}}));
        EXPECT_FALSE(LocDictionary::IsLanguageAvailable("es"));
        EXPECT_TRUE(LocDictionary::SupportedLanguages().empty());
        ASSERT_EQ(dictionary->Languages().size(), 2u);
        EXPECT_EQ(dictionary->Languages()[0].first, "English");
        // English has "a" and "b", but Spanish only "a", because row "b" ends before its column.
        // The second case expects the same although the first left its columns behind, so each
        // import starts afresh.
        EXPECT_EQ(dictionary->Languages()[0].second.Keys(), (std::vector<std::string>{"a", "b"}));
        EXPECT_EQ(dictionary->Languages()[1].second.Keys(), (std::vector<std::string>{"a"}));
    }
}

}  // namespace
}  // namespace host::test
