/*
 * Checks the dictionary from outside: look-up order, language switches, downloads, merging by
 * date, name mapping and the shipped files. Most tests use a shared fixture, put in built-in
 * tables, call Setup and then read results through the static look-ups, the recorded refreshes and
 * the engine log. Set-up comes after the tables are supplied, since it is what loads them.
 * Downloads run against a local test backend, and the tests step the engine until an answer has
 * been merged. The merge and name tests need no dictionary instance.
 */
#include <atomic>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/services/FileUtil.h"
#include "host/localization/LocTranslations.h"
#include "host/localization/dictionary/SubDictionary.h"
#include "host/localization/dictionary/tests/LocTestSupport.h"

namespace host::test {
namespace {

using engine::compat::DateTime;

// English and Spanish tables and a summary with a new text (N), a changed English text (U) and
// a changed text that equals the table's (S, trimmed away at set-up).
void UseSampleTables(LocDictionary& d) {
    // B is missing from Spanish on purpose, so that a look-up there has to fall back to English.
    d.SetBuiltInTranslations(
        {File("en",
              TableJson("en", "2000-01-01T00:00:00Z", R"("A":"en A","B":"en B","U":"en U","S":"en S")")),
         File("es", TableJson("es", "2000-01-01T00:00:00Z", R"("A":"es A","U":"es U")"))});
    // U and S are both marked as updated, but only U differs from the table; S therefore shows
    // that set-up trims the overlay.
    d.SetSummaryFiles(File("NewStrings", R"({"U":"new U","N":"new N","S":"en S"})"),
                      File("UpdatedKeys", R"(["U","S"])"), File("DeprecatedKeys", "[]"));
}

TEST_F(LocDictionaryTest, LooksUpTheUpdatedKeyThenCurrentLanguageThenEnglishThenNewStringsThenPlaceholder) {
    UseSampleTables(*dictionary);
    EXPECT_EQ(LocTranslations::GetTranslation("A", "ph"), "ph");  // before set-up, even for a known key
    EXPECT_EQ(LocDictionary::GetTranslation("A", "ph"), "ph");
    dictionary->Setup();
    // Only U is left: the overlay text of S equals the English one, so both its text and its mark
    // are gone.
    EXPECT_EQ(dictionary->Summary().UpdatedKeys(), (std::set<std::string>{"U"}));
    EXPECT_FALSE(dictionary->Summary().ContainsKey("S"));

    struct Case {
        const char* language;
        const char* key;
        const char* translation;
        const char* english;
    };
    // The updated text of U applies only while English is current; Spanish keeps its own "es U".
    // The default translation of U stays "en U", which shows that it reads the English table
    // before the overlay. N is in no table, so every language gets it from the new texts, and X
    // and the empty key end at the placeholder.
    const Case cases[] = {
        {"en", "U", "new U", "en U"},  {"en", "A", "en A", "en A"}, {"en", "S", "en S", "en S"},
        {"en", "N", "new N", "new N"}, {"en", "X", "ph", "ph"},     {"en", "", "ph", "ph"},
        {"es", "U", "es U", "en U"},   {"es", "A", "es A", "en A"}, {"es", "B", "en B", "en B"},
        {"es", "N", "new N", "new N"}, {"es", "X", "ph", "ph"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.key);
        LocDictionary::SetCurrentLanguage(c.language);
        EXPECT_EQ(LocTranslations::GetTranslation(c.key, "ph"), c.translation);
        EXPECT_EQ(LocTranslations::GetDefaultTranslation(c.key, "ph"), c.english);
    }
    // The index operator takes no placeholder, so an unknown key gives an empty string.
    EXPECT_EQ((*dictionary)["X"], "");
    LocDictionary::SetIsReady(false);
    EXPECT_EQ(LocTranslations::GetTranslation("A", "ph"), "ph");
    EXPECT_EQ(LocTranslations::GetDefaultTranslation("A", "ph"), "en A");  // no ready check
}

TEST_F(LocDictionaryTest, HostLanguageSwitchesOfflineWithoutRequestsAndKeepsEveryTable) {
    UseSampleTables(*dictionary);
    // Offline, a switch has to manage with the loaded tables; the request count at the end
    // confirms it.
    dictionary->SetIsInternetConnected(false);
    dictionary->Setup();
    struct Case {
        const char* host;
        const char* language;  // afterwards
        size_t refreshes;      // raised by this step
        const char* warning;   // the step's warning, "" for none
        const char* textOfA;
    };
    // The rows build on each other, as each starts from the language the row before left. "ES-mx"
    // is cut to two letters and lower-cased. "e" is refused with a warning and "" without one,
    // both without a refresh. "hi" is accepted although no table is loaded, so its texts come from
    // English.
    const Case cases[] = {
        {"ES-mx", "es", 2, "", "es A"},
        {"e", "es", 0, "Language code [e] is shorter than two characters; the language stays [es].", "es A"},
        {"", "es", 0, "", "es A"},
        {"hi", "hi", 2, "Language [hi] is not currently loaded. Falling back onto default language [en].",
         "en A"},
        {"es", "es", 2, "", "es A"},  // the switch to Hindi left the Spanish table as it was
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        // Refreshes pile up over the rows, so each row is measured against the count before its
        // own step.
        size_t before = refreshed.size();
        // Cleared for each row, so that a warning from an earlier row is not counted again.
        e.Log().ClearRecent();
        platform->ReceiveLanguage(c.host);
        EXPECT_EQ(LocDictionary::CurrentLanguage(), c.language);
        EXPECT_EQ(refreshed.size() - before, c.refreshes);
        auto warnings = EngineLines(e, engine::LogType::Warning);
        EXPECT_EQ(warnings, std::string(c.warning).empty() ? std::vector<std::string>{}
                                                           : std::vector<std::string>{c.warning});
        EXPECT_EQ(LocTranslations::GetTranslation("A", "ph"), c.textOfA);
    }
    EXPECT_TRUE(LocDictionary::IsLanguageAvailable("es"));
    EXPECT_FALSE(LocDictionary::IsLanguageAvailable("hi"));
    // Gives a request started by a later frame time to show up before the count is checked.
    e.StepSeconds(0.5f);
    EXPECT_EQ(backend.RequestCount(), 0u);

    // Cleanup detaches from the host's language command.
    dictionary->Cleanup();
    // English would be a valid switch, so staying on "es" from the last row shows that the command
    // no longer arrives.
    platform->ReceiveLanguage("en");
    EXPECT_EQ(LocDictionary::CurrentLanguage(), "es");
}

TEST_F(LocDictionaryTest, RemovingATableEmptiesItAndEnglishCannotBeRemoved) {
    UseSampleTables(*dictionary);
    dictionary->Setup();
    // The refusal is logged as an error and the English table keeps its texts, as it is the
    // fallback for the other languages.
    dictionary->RemoveTranslations("en");
    EXPECT_EQ(LoggedErrorsOf(), std::vector<std::string>{"Cannot unload default language dictionary"});
    EXPECT_EQ(TableText("en", "A"), "en A");
    dictionary->RemoveTranslations("es");
    // Removal empties the table but keeps its entry: Spanish still counts as available, yet it is
    // no longer among the loaded languages.
    EXPECT_TRUE(LocDictionary::IsLanguageAvailable("es"));
    EXPECT_EQ(TableText("es", "A"), "<none>");
    EXPECT_EQ(LocDictionary::LoadedLanguages(),
              (std::vector<LocDictionary::LanguagePair>{{"en", "English"}}));
}

TEST_F(LocDictionaryTest, ADownloadOnASwitchMergesByDateSkipsNullTextsAndRefreshes) {
    dictionary->SetBuiltInTranslations(
        {File("en", TableJson("en", "2000-01-01T00:00:00Z", R"("A":"en A")")),
         File("es", TableJson("es", "2000-01-01T00:00:00Z", R"("A":"es A","OLD":"es old")"))});
    dictionary->Setup();
    AddDatabaseManager();
    // One answer carries both merge cases. Spanish is newer than the built-in table, lacks OLD and
    // has a null text; English is older, with a different A and an additional C.
    backend.Json("GET", "/translations", 200,
                 R"({"translations":{"es":)" +
                     TableJson("es", "2024-05-01T12:00:00+02:00", R"("A":"es A2","Z":"es Z","NUL":null)") +
                     "," + R"("en":)" +
                     TableJson("en", "1999-01-01T00:00:00Z", R"("A":"en A old","C":"en C")") + "}}");

    EXPECT_TRUE(LocDictionary::TrySetHostLanguage("es"));
    // Two refreshes are expected, one from the switch itself and one after the answer is merged,
    // so waiting for the second means the merge is done.
    ASSERT_TRUE(StepUntil([&] { return refreshed.size() >= 2; }));
    EXPECT_EQ(refreshed, (std::vector<std::string>{"es", "es"}));
    ASSERT_EQ(backend.RequestCount(), 1u);
    EXPECT_EQ(backend.Requests()[0].query, "language=es");
    EXPECT_EQ(EngineLines(e, engine::LogType::Log).back(), "Updated localization tables.");

    // The newer Spanish table replaces the key set and its date; the older English one fills gaps.
    const auto& tables = dictionary->Translations();
    // OLD is gone because the newer table does not list it, and NUL never got in because its text
    // is null.
    EXPECT_EQ((*tables.Find("es"))->Keys(), (std::vector<std::string>{"A", "Z"}));
    EXPECT_EQ(TableText("es", "A"), "es A2");
    // 12:00 at +02:00 is 10:00 UTC, which is the form the table keeps.
    EXPECT_EQ((*tables.Find("es"))->ModifiedOn(), DateTime::FromParts(2024, 5, 1, 10, 0, 0));
    EXPECT_EQ(TableText("en", "A"), "en A");
    EXPECT_EQ(TableText("en", "C"), "en C");
    // Filling the gap C does not move the date: English keeps its own, later one.
    EXPECT_EQ((*tables.Find("en"))->ModifiedOn(), DateTime::FromParts(2000, 1, 1));
    EXPECT_EQ(LocTranslations::GetTranslation("A", ""), "es A2");
    EXPECT_TRUE(LocDictionary::IsReady());
}

TEST_F(LocDictionaryTest, ASecondSwitchLeavesOneWaitingRoutineAndDisposesTheFirstRequest) {
    dictionary->SetBuiltInTranslations(
        {File("en", TableJson("en", "2000-01-01T00:00:00Z", R"("A":"en A")")),
         File("es", TableJson("es", "2000-01-01T00:00:00Z", R"("A":"es A")")),
         File("pt", TableJson("pt", "2000-01-01T00:00:00Z", R"("A":"pt A")"))});
    dictionary->Setup();
    // The handler waits for `releaseEs` while the test goes on stepping, so the two run on
    // different threads and the flags between them have to be atomic.
    std::atomic<bool> esArrived = false, releaseEs = false, esServed = false;
    // Answers for whichever language is asked for, but holds the Spanish answer back until the
    // test releases it. That leaves a request in flight for as long as the test needs.
    backend.Route("GET", "/translations", [&](const tools::RecordedRequest& r, tools::TestResponse& out) {
        std::string language = r.queryParams.count("language") ? r.queryParams.at("language") : "";
        if (language == "es") {
            esArrived = true;
            // The wait also ends when Sleep returns false, so the handler does not depend on the
            // release alone.
            while (!releaseEs && backend.Sleep(0.005)) {
            }
        }
        // The date 2030 is later than that of the built-in tables, so an answer that is merged
        // always replaces A. A Spanish answer merged by mistake would therefore be visible.
        out.body = R"({"translations":{")" + language + R"(":)" +
                   TableJson(language, "2030-01-01T00:00:00Z", R"("A":"new )" + language + R"(")") + "}}";
        if (language == "es") esServed = true;
    });
    auto requestsLogged = [&] { return Lines("Requesting dictionary from: ").size(); };

    // Waiting for the base URL: the second switch replaces the first wait.
    backend::DatabaseManager* database = AddDatabaseManager(false);
    // Both switches happen before a base URL is set, so neither can send its request yet.
    LocDictionary::TrySetHostLanguage("es");
    LocDictionary::TrySetHostLanguage("pt");
    // Some frames pass without a URL; a routine that did not wait would log a request here.
    e.Step(3);
    EXPECT_EQ(requestsLogged(), 0u);
    database->SetBaseURL(backend.BaseUrl());
    ASSERT_TRUE(StepUntil([&] { return TableText("pt", "A") == "new pt"; }));
    // Only the Portuguese request goes out. Had the first wait survived, the URL would have
    // released a Spanish request too.
    EXPECT_EQ(requestsLogged(), 1u);
    ASSERT_EQ(backend.RequestCount(), 1u);
    EXPECT_EQ(backend.Requests()[0].query, "language=pt");

    // A request in flight: the next switch disposes it, so its late answer is never merged.
    LocDictionary::TrySetHostLanguage("es");
    // The next switch has to meet a request the server is already handling, so the test waits for
    // the handler to be entered.
    ASSERT_TRUE(StepUntil([&] { return esArrived.load(); }));
    // Taken after the Spanish switch, so that the two refreshes expected below belong to the
    // Portuguese switch and its answer alone.
    size_t refreshes = refreshed.size();
    LocDictionary::TrySetHostLanguage("pt");
    // The total since the start: Portuguese, Spanish and Portuguese again. No frame is stepped in
    // between, so the last request is logged within the switch call itself.
    EXPECT_EQ(requestsLogged(), 3u);
    releaseEs = true;
    // Both conditions are needed: the held handler must have finished, and the Portuguese answer
    // must have been merged.
    ASSERT_TRUE(StepUntil([&] { return esServed.load() && refreshed.size() == refreshes + 2; }));
    // Further frames give the late Spanish answer every chance to be merged before the table is
    // checked.
    e.Step(100);
    EXPECT_EQ(TableText("es", "A"), "es A");
    EXPECT_EQ(refreshed.size(), refreshes + 2);  // the switch and the one merged answer
}

TEST_F(LocDictionaryTest, ABuiltInTableThatDoesNotReadIsSkippedWithAnError) {
    // Spanish is not JSON at all, and in Portuguese key_to_string is an array instead of an
    // object; these give the two errors. Hindi has no display name and a date that does not parse,
    // and still loads.
    dictionary->SetBuiltInTranslations(
        {File("en", TableJson("en", "2000-01-01T00:00:00Z", R"("A":"en A")")), File("es", "not json"),
         File("pt", R"({"key_to_string":["x"]})"),
         File("hi", R"({"name":"hi","modified_on":"someday","key_to_string":{"A":"hi A"}})")});
    dictionary->Setup();
    EXPECT_EQ(LoggedErrorsOf().size(), 2u);
    EXPECT_FALSE(LocDictionary::IsLanguageAvailable("es"));
    EXPECT_FALSE(LocDictionary::IsLanguageAvailable("pt"));
    // An unreadable date is only the minimum date.
    ASSERT_TRUE(LocDictionary::IsLanguageAvailable("hi"));
    EXPECT_EQ((*dictionary->Translations().Find("hi"))->ModifiedOn(), DateTime::MinValue());
    // The supported languages follow the files supplied, in their order, including the two whose
    // tables were refused.
    EXPECT_EQ(LocDictionary::SupportedLanguages(), (std::vector<std::string>{"en", "es", "pt", "hi"}));
    // The supplied files are let go once set-up has read them.
    EXPECT_TRUE(dictionary->BuiltInTranslations().empty());
}

TEST(SubDictionaryMerge, NewerDataReplacesTheKeySetOlderDataOnlyFillsGaps) {
    engine::Engine e(engine::test::QuietOptions());
    // Equals the date of the table built for each case, so a case expecting it back is one where
    // the data did not count as newer.
    const DateTime builtInDate = DateTime::FromParts(2020, 1, 1, 9, 0, 0);
    struct Case {
        const char* date;
        std::vector<std::pair<std::string, std::string>> texts;
        DateTime modifiedOn;
    };
    // `newer` is the result when the download wins: a is overwritten and b dropped. `older` is the
    // result when it only fills the gap c.
    const std::vector<std::pair<std::string, std::string>> newer{{"a", "x"}, {"c", "y"}};
    const std::vector<std::pair<std::string, std::string>> older{{"a", "1"}, {"b", "2"}, {"c", "y"}};
    // 10:00 at +00:30 is 09:30 UTC and wins, while 10:00 at +02:00 is 08:00 UTC and loses. An
    // equal date only fills gaps, and so do an empty and an unreadable one, which count as the
    // minimum.
    const Case cases[] = {
        {"2020-01-01T09:30:00Z", newer, DateTime::FromParts(2020, 1, 1, 9, 30, 0)},
        {"2020-01-01T10:00:00+00:30", newer, DateTime::FromParts(2020, 1, 1, 9, 30, 0)},
        {"2020-01-01T10:00:00+02:00", older, builtInDate},  // later on the clock, earlier in UTC
        {"2020-01-01T09:00:00Z", older, builtInDate},
        {"", older, builtInDate},
        {"soon", older, builtInDate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        std::string error;
        // Built afresh for each case, since Append changes the table it is called on.
        auto table =
            SubDictionary::FromJson(TableJson("es", "2020-01-01T09:00:00Z", R"("a":"1","b":"2")"), error);
        auto download = SubDictionary::FromJson(TableJson("es", c.date, R"("a":"x","c":"y")"), error);
        ASSERT_TRUE(table && download);
        table->Append(download->Dictionary(), download->ModifiedOn());
        // Compared as a sequence of pairs, so the order of the entries is checked along with their
        // contents.
        std::vector<std::pair<std::string, std::string>> texts(table->Dictionary().begin(),
                                                               table->Dictionary().end());
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(table->ModifiedOn(), c.modifiedOn);
    }
}

TEST(LocDictionaryLanguages, NamesMapBothWaysExactly) {
    struct Case {
        const char* code;
        const char* displayName;
    };
    for (const Case& c : {Case{"en", "English"}, Case{"pt", "Portuguese"}, Case{"ko", "Korean"}}) {
        EXPECT_EQ(LocDictionary::LanguageNameToDisplayName(c.code), c.displayName);
        EXPECT_EQ(LocDictionary::LanguageDisplayNameToName(c.displayName), c.code);
    }
    // Matching is exact, including case: neither "spanish" nor "ES" is found. Each name is tried
    // in both directions, and an unknown one gives the fixed marker instead of an empty string.
    for (const char* unknown : {"spanish", "ES", "", "Klingon"}) {
        EXPECT_EQ(LocDictionary::LanguageDisplayNameToName(unknown), "INVALID CODE") << unknown;
        EXPECT_EQ(LocDictionary::LanguageNameToDisplayName(unknown), "INVALID CODE") << unknown;
    }
}

TEST_F(LocDictionaryTest, TheShippedTablesLoadAndEveryEnglishKeyResolvesToItsText) {
    // The folder the app reads is the source tree's content/localization.
    std::string folder = LocDictionary::BuiltInFolder();
    // Compares the file-system entries rather than the spelling of the paths, so a relative path
    // or a link to the same folder passes.
    ASSERT_TRUE(std::filesystem::equivalent(folder, SourceDir() + "/content/localization")) << folder;
    dictionary->UseBuiltInFiles(folder);
    dictionary->Setup();
    EXPECT_TRUE(LoggedErrorsOf().empty());

    // The order matters, as the supported languages are compared as a list.
    const std::vector<std::string> codes{"en", "es", "pt", "hi", "bn", "gu", "kn", "ml", "mr", "ne",
                                         "pa", "ta", "te", "ur", "si", "jv", "id", "vi", "ja", "ko"};
    EXPECT_EQ(LocDictionary::SupportedLanguages(), codes);
    for (const std::string& code : codes) {
        EXPECT_EQ(dictionary->GetLanguageDisplayName(code), LocDictionary::LanguageNameToDisplayName(code))
            << code;
        // The other shipped tables carry no texts, so look-ups in them fall back to English. This
        // expectation has to change when texts are added to one of those files.
        if (code != "en") {
            EXPECT_TRUE((*dictionary->Translations().Find(code))->Keys().empty()) << code;
        }
    }

    // The file is parsed directly here, past the dictionary's own reader, so that the expected
    // texts come from an independent source.
    auto english = nlohmann::ordered_json::parse(*engine::File::ReadAllText(folder + "/en.json"));
    const auto& texts = english.at("key_to_string");
    ASSERT_FALSE(texts.empty());
    // get<std::string> throws on a null, so a shipped English text that is not a string fails the
    // test as well.
    for (const auto& [key, text] : texts.items())
        EXPECT_EQ(LocTranslations::GetTranslation(key, "<missing>"), text.get<std::string>()) << key;

    // The summary files ship empty, written in the summary's own layout.
    const LocSummary& summary = dictionary->Summary();
    EXPECT_TRUE(summary.NewStrings().empty() && summary.UpdatedKeys().empty() &&
                summary.DeprecatedKeys().empty());
    std::string written;
    summary.CreateNewStringsJSON(written);
    // ReadAllText gives an optional, so a missing file compares unequal and fails. The match is
    // byte for byte, and the shipped files must therefore keep their CR LF line ends and have no
    // line end after the closing bracket.
    EXPECT_EQ(engine::File::ReadAllText(folder + "/Summary/NewStrings.json"), written);
    summary.CreateUpdatedKeysJSON(written);
    EXPECT_EQ(engine::File::ReadAllText(folder + "/Summary/UpdatedKeys.json"), written);
    summary.CreateDeprecatedKeysJSON(written);
    EXPECT_EQ(engine::File::ReadAllText(folder + "/Summary/DeprecatedKeys.json"), written);
}

}  // namespace
}  // namespace host::test
