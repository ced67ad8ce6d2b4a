/*
 * Checks the cache page by the state it leaves behind and the lines it logs. The preferences test
 * reads the saved file through a second store, so it does not rely on values in memory. The bundle
 * cache test uses a fetcher that withholds its answers, which lets it hold a download half
 * finished, try to clear the cache, and then finish the download and try again.
 */
#include "devtools/debugconsole/CacheQATools.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/offline/OfflineManager.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/IContentFetcher.h"
#include "engine/core/Engine.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/services/Prefs.h"

namespace devtools {
namespace {

// Compares the whole line and its type, so an error with the same text as an expected message does
// not count.
bool LoggedLine(engine::Engine& e, engine::LogType type, const std::string& text) {
    for (const auto& [t, line] : e.Log().Recent())
        if (t == type && line == text) return true;
    return false;
}

// Every key goes but the offline store's: its queue holds records the player earned and has not
// sent yet.
TEST(CachePage, ClearPreferencesKeepsOnlyTheOfflineStoreAndSavesAtOnce) {
    engine::Engine e{engine::test::QuietOptions()};
    engine::Prefs& prefs = e.GetPrefs();
    prefs.SetString("recentPlayableLocations", "{}");
    prefs.SetInt("ShowLevelUpTutorial_1", 1);
    const std::string queue = R"({"_collectibleTransactions":{"player":[{"game_id":"g","points":40}]}})";
    prefs.SetString(backend::OfflineManager::_playerPrefsKey, queue);
    prefs.SetString(backend::OfflineManager::BackupPrefsKey, "{unreadable");
    // The keys must be on disk before the clear; otherwise their absence from the file afterwards
    // would prove nothing.
    ASSERT_TRUE(prefs.Save());

    CacheQATools().ClearPreferences();

    EXPECT_FALSE(prefs.HasKey("recentPlayableLocations"));
    // What is on disk is already the cleared store, before any later save.
    engine::Prefs reread(prefs.FilePath());
    for (const char* key : {"recentPlayableLocations", "ShowLevelUpTutorial_1"}) EXPECT_FALSE(reread.HasKey(key)) << key;
    EXPECT_EQ(reread.GetString(backend::OfflineManager::_playerPrefsKey), queue);
    EXPECT_EQ(reread.GetString(backend::OfflineManager::BackupPrefsKey), "{unreadable");
    EXPECT_TRUE(LoggedLine(e, engine::LogType::Log, "Preferences cleared successfully."));
}

// Only the log lines are checked, not what either call removes.
TEST(CachePage, WebServiceClearsLogTheirLines) {
    engine::Engine e{engine::test::QuietOptions()};
    CacheQATools page;
    page.ClearWebService();
    page.ClearStaleWebService();
    EXPECT_TRUE(LoggedLine(e, engine::LogType::Log, "Web Service cleared successfully."));
    EXPECT_TRUE(LoggedLine(e, engine::LogType::Log, "Stale Web Service cleared successfully."));
}

// A content host whose files are handed over only when the test says so.
class HeldFetcher : public engine::content::IContentFetcher {
public:
    struct Pending {
        std::string path;
        Done done;
    };
    // Stores the request and returns without calling done, so the caller sees a download that
    // stays open until ServeAll runs.
    void Fetch(const std::string& path, Progress, Done done) override { pending.push_back({path, std::move(done)}); }
    std::string Describe() const override { return "held"; }

    // Answers every fetch asked for so far; true when there was one.
    bool ServeAll() {
        // The list is moved out before any callback runs, because done may ask for the next file.
        // That request would otherwise be added to the vector being looped over; instead it waits
        // for the next call.
        std::vector<Pending> now = std::move(pending);
        pending.clear();
        for (Pending& p : now) {
            // Anything other than the catalog gets the same short text as its content.
            const std::string text = p.path == "catalog.json" ? kCatalog : "logo";
            p.done(std::vector<uint8_t>(text.begin(), text.end()), "");
        }
        return !now.empty();
    }
    bool Asked(const std::string& path) const {
        for (const Pending& p : pending)
            if (p.path == path) return true;
        return false;
    }

    std::vector<Pending> pending;
    // One bundle with one file, tied to the label "Game". Downloading that label therefore asks
    // for the catalog first and then for bundles/art/logo.txt.
    static constexpr const char* kCatalog = R"({"id": "main",
        "bundles": [{"name": "art", "path": "bundles/art", "hash": "a1", "files": ["logo.txt"]}],
        "entries": [{"key": "Logo", "labels": ["Game"], "type": "TextAsset", "bundle": "art", "file": "logo.txt"}]})";
};

TEST(CachePage, AssetBundleCacheClearFailsWhileADownloadUsesTheCache) {
    engine::Engine e{engine::test::QuietOptions()};
    auto fetcher = std::make_shared<HeldFetcher>();
    engine::content::ContentSettings settings;
    settings.host = "held";
    settings.fetcher = fetcher;
    engine::content::Content().Configure(settings);
    auto download = engine::content::Content().DownloadDependencies("Game");
    // Answers the catalog as soon as it is asked for, then stops once the bundle file is
    // requested. That request stays unanswered, so the download is still using the cache.
    ASSERT_TRUE(engine::test::StepUntil(e, [&] {
        if (fetcher->Asked("catalog.json")) fetcher->ServeAll();
        return fetcher->Asked("bundles/art/logo.txt");
    }));

    CacheQATools page;
    page.ClearAssetBundleCache();
    // Checked without a step in between, so the failure must be logged by the call itself.
    EXPECT_TRUE(LoggedLine(e, engine::LogType::Error,
                           "Failed to completely clear the AssetBundle cache. Try again in a moment..."));

    // Finishing the download releases the cache, and the same call on the same page then succeeds.
    fetcher->ServeAll();
    ASSERT_TRUE(engine::test::StepUntil(e, [&] { return download.IsDone(); }));
    page.ClearAssetBundleCache();
    EXPECT_TRUE(LoggedLine(e, engine::LogType::Log, "AssetBundle Cache cleared successfully."));
}

}  // namespace
}  // namespace devtools
