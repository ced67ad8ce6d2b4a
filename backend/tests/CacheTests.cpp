/*
 * Checks the response cache and the cachable transports against a test backend. The fixture seeds
 * entries with a chosen content and save time, a test then sends through a transport and steps the
 * engine until an outcome arrives, and the files and preferences are compared afterwards. An entry
 * has two halves, a file under the cache folder and a save time in the preferences, and many of
 * the checks are about keeping the two in agreement. Seeding and watching have to come before
 * Send, because a cached answer or a refusal is delivered inside it.
 */
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/tests/WebTestSupport.h"
#include "backend/web/CachableWebServiceEngineRequestGet.h"
#include "backend/web/CachableWebServiceEngineRequestGetFile.h"
#include "backend/web/CachableWebServiceEngineRequestGetImageFile.h"
#include "backend/web/CachableWebServiceEngineRequestStreamGet.h"
#include "backend/web/CachableWebServiceHttpClientGet.h"
#include "backend/web/CachableWebServiceHttpClientGetFile.h"
#include "backend/web/CachableWebServiceHttpClientGetImageFile.h"
#include "backend/web/CachePaths.h"
#include "backend/web/RequestImpl.h"
#include "backend/web/ResponseCache.h"
#include "core/StringExtensionMethods.h"
#include "engine/compat/DateTime.h"
#include "engine/services/DataPaths.h"
#include "engine/services/FileUtil.h"
#include "engine/services/Prefs.h"

namespace backend::test {
namespace {

namespace fs = std::filesystem;
using engine::compat::TimeSpan;
using tools::Fault;

// An endpoint over the cachable transport T.
template <class T>
class TestCachedRequest : public CachedRequest<TestPayload> {
public:
    std::string url;
    // Runs on the new transport before its URL is set and it is sent, which lets a test change
    // flags such as RefreshCache in time.
    std::function<void(T&)> configure;

    void Send() override {
        auto ws = std::make_shared<T>();
        if (configure) configure(*ws);
        ws->SetUrl(url);
        BindWebService(ws);
        ws->Send();
    }
};

// The HTTP file download, telling when its send is over.
class EndWatchGetFile : public CachableWebServiceHttpClientGetFile {
public:
    int ended = 0;

protected:
    void ReleaseOutcomeCallbacks() override {
        // The dispose test waits for this count to pass zero before it looks at the files.
        ++ended;
        CachableWebServiceHttpClientGetFile::ReleaseOutcomeCallbacks();
    }
};

// Fixture whose helpers take entry names, paths and stamps from ResponseCache itself, so seeded
// entries follow the cache's own naming.
class CacheTest : public WebTest {
protected:
    engine::Prefs& Prefs() { return e.GetPrefs(); }
    std::string Root() { return e.Paths().PersistentDataPath() + "/CachedRequests"; }
    // Turns an age into a save time: 29 minutes gives the stamp of the moment 29 minutes before
    // the current UTC time.
    static std::string Ago(TimeSpan age) {
        return ResponseCache::DateTimeToTimestamp(ResponseCache::UtcNow() - age);
    }

    // An entry of `url` holding `content` (none: no file), its save time `stamp` (none: no key).
    CacheEntry Seed(const std::string& url, const char* content, const char* stamp) {
        CacheEntry entry = ResponseCache::Entry(url, url, false);
        // A std::string cannot be built from a null pointer, so missing content is written as an
        // empty file first and deleted at the end.
        std::string text = content ? content : "";
        ResponseCache::WriteFile(entry, std::vector<uint8_t>(text.begin(), text.end()));
        ResponseCache::Stamp(entry);  // indexed, as the transports stamp
        // The current stamp written above is overwritten or removed, which leaves an indexed entry
        // with an old, unreadable or missing save time.
        if (stamp)
            Prefs().SetString(entry.preferencesKey, stamp);
        else
            Prefs().DeleteKey(entry.preferencesKey);
        // Only the file goes; the key and the index still name the entry, as if the file had been
        // lost.
        if (!content) engine::File::Delete(entry.localCachePath);
        return entry;
    }
    // Directory order is unspecified, so the names are sorted to compare with a fixed list. With
    // the error code overload a missing folder gives an empty list instead of an exception.
    std::vector<std::string> FilesIn(const std::string& folder) {
        std::vector<std::string> out;
        std::error_code ec;
        for (auto& f : fs::directory_iterator(folder, ec)) out.push_back(f.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    static std::string Read(const std::string& path) {
        return engine::File::ReadAllText(path).value_or("<none>");
    }
};

// The two URLs differ only in the case of one letter and must still get different entries.
TEST_F(CacheTest, EntriesAreNamedByTheExactUrl) {
    auto name = [](const std::string& url, bool keepExtension) {
        auto ws = std::make_shared<CachableWebServiceHttpClientGet>();
        ws->KeepFileExtention = keepExtension;
        ws->SetUrl(url);
        return ws->GetCacheEntry();
    };
    CacheEntry upper = name("http://h/a/B.json", false);
    CacheEntry lower = name("http://h/a/b.json", false);
    EXPECT_NE(upper.sha256Hash, lower.sha256Hash);
    EXPECT_EQ(upper.sha256Hash, core::StringExtensionMethods::GetSHA256HashString("http://h/a/B.json"));
    // SHA-256 has 256 bits, which makes 64 hex digits; the next check also fixes them to upper
    // case, since the digest is used as a file name and key.
    EXPECT_EQ(upper.sha256Hash.size(), 64u);
    EXPECT_EQ(upper.sha256Hash.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    EXPECT_EQ(upper.preferencesKey, "CachedRequests-" + upper.sha256Hash);
    EXPECT_EQ(upper.localCachePath, Root() + "/" + upper.sha256Hash);

    // The extension comes from the URL's path alone: "intro.mp4?v=3" ends the file name in ".mp4",
    // without the query.
    CacheEntry video = name("http://h/game_assets/g/collectibles/c/videos/intro.mp4?v=3", true);
    EXPECT_EQ(fs::path(video.localCachePath).filename().string(), video.sha256Hash + ".mp4");

    // Both transports share the entries.
    auto engineWs = std::make_shared<CachableWebServiceEngineRequestGet>();
    engineWs->SetUrl("http://h/a/B.json");
    EXPECT_EQ(engineWs->GetCacheEntry().localCachePath, upper.localCachePath);

    // Images are filed by their URL path instead of a hash, with "?v=2" dropped, while the
    // preferences key still uses the hash under a prefix of its own.
    auto image = std::make_shared<CachableWebServiceHttpClientGetImageFile>();
    image->SetUrl("http://h/images/collectibles/c1.png?v=2");
    EXPECT_EQ(image->GetLocalPath(),
              e.Paths().PersistentDataPath() + "/DownloadedTextures/images/collectibles/c1.png");
    EXPECT_EQ(image->GetCacheEntry().preferencesKey,
              "DownloadedTextures-" + image->GetCacheEntry().sha256Hash);
}

TEST_F(CacheTest, PathsThatCouldLeaveTheCacheAreRefusedWithAnErrorOutcome) {
    for (const char* fine : {"a", "images/collectibles/c1.png", "a/b.c/d"})
        EXPECT_TRUE(CachePaths::IsSafeRelativePath(fine)) << fine;
    // The explicit length of 3 keeps the NUL in the middle; without it the text would end after
    // "a" and count as a good path.
    for (std::string bad : {std::string(), std::string("/etc/x"), std::string("a//b"), std::string("a/"),
                            std::string("./a"), std::string("a/../b"), std::string(".."), std::string("a\\b"),
                            std::string("C:/x"), std::string("c:x"), std::string("a\0b", 3)})
        EXPECT_FALSE(CachePaths::IsSafeRelativePath(bad)) << bad;

    std::vector<std::shared_ptr<IWebService>> transports = {
        std::make_shared<CachableWebServiceHttpClientGetImageFile>(),
        std::make_shared<CachableWebServiceEngineRequestGetImageFile>()};
    for (auto& ws : transports) {
        ws->SetUrl(backend.Url("/images/../../escape.png"));
        Outcomes o;
        // Watched before Send, because the refusal is raised inside it and would otherwise be
        // missed.
        o.Watch(*ws);
        ws->Send();
        // Refused inside Send, before any network.
        EXPECT_EQ(o.Final(), std::vector<std::string>{"error"});
        EXPECT_NE(o.error.find("Refused cache path"), std::string::npos);
    }
    // A request started in spite of the refusal gets these steps to reach the backend before the
    // count is read.
    e.Step(5);
    EXPECT_EQ(backend.RequestCount(), 0u);
    EXPECT_FALSE(fs::exists(fs::path(e.Paths().PersistentDataPath()).parent_path() / "escape.png"));
}

// Runs one GET per row with a lifetime of 30 minutes and compares where the answer came from.
TEST_F(CacheTest, AValidEntryIsServedInsideSendOnlyWhenTheOwnerMaySkipTheNetwork) {
    const TimeSpan thirty = TimeSpan::FromMinutes(30);
    // The same kind of age as the other rows, written in the month-first 12-hour format, which the
    // cache must still be able to read.
    std::string enUs =
        engine::compat::ToString(ResponseCache::UtcNow() - TimeSpan::FromMinutes(29), "M/d/yyyy h:mm:ss tt");
    struct Case {
        const char* name;
        const char* content;
        std::string stamp;
        bool refresh, online, doNotLoad;
        int status;
        std::string expect;
    };
    // An age of 29 minutes is inside the lifetime and 31 is past it. RefreshCache asks for the
    // network, but the offline row shows that it gives way when there is no connection.
    // DoNotLoadCache skips a valid entry, and an unreadable stamp or a missing file counts as no
    // entry.
    std::vector<Case> cases = {
        {"29 min, no refresh", "cached", Ago(TimeSpan::FromMinutes(29)), false, true, false, 200, "cache"},
        {"29 min, offline", "cached", Ago(TimeSpan::FromMinutes(29)), true, false, false, 200, "cache"},
        {"31 min", "cached", Ago(TimeSpan::FromMinutes(31)), false, true, false, 200, "network"},
        {"refresh online", "cached", Ago(TimeSpan::FromMinutes(29)), true, true, false, 200, "network"},
        {"refresh online, network fails", "cached", Ago(TimeSpan::FromMinutes(29)), true, true, false, 500,
         "error"},
        {"DoNotLoadCache", "cached", Ago(TimeSpan::FromMinutes(29)), false, true, true, 200, "network"},
        {"unreadable stamp", "cached", "soon", false, true, false, 200, "network"},
        {"older en-US stamp", "cached", enUs, false, true, false, 200, "cache"},
        {"no file", nullptr, Ago(TimeSpan::FromMinutes(1)), false, true, false, 200, "network"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops what earlier rows left behind; the cache rows expect a request count of zero even
        // after a row that used the network.
        backend.Clear();
        backend.Json("GET", "/board", c.status, "fresh");
        std::string url = backend.Url("/board");
        Seed(url, c.content, c.stamp.c_str());
        auto ws = std::make_shared<CachableWebServiceHttpClientGet>();
        ws->SetUrl(url);
        ws->SetCacheFor(thirty);
        ws->RefreshCache = c.refresh;
        ws->IsInternetConnected = c.online;
        ws->DoNotLoadCache = c.doNotLoad;
        Outcomes o;
        o.Watch(*ws);
        // "unset" tells a handler that did not run from one that ran and saw the empty response
        // code of a cached answer.
        std::string cached, cachedCode = "unset";
        ws->OnCacheLoaded += [&](IWebService* w) {
            cached = w->ResponseText();
            cachedCode = w->ResponseCode();
        };
        ws->Send();
        if (c.expect == "cache") {
            EXPECT_EQ(cached, "cached");  // inside Send
            EXPECT_EQ(cachedCode, "");
            // The steps give a stray network request or a second outcome time to show up after the
            // cached delivery.
            e.Step(5);
            EXPECT_TRUE(o.seen.empty());
            EXPECT_EQ(backend.RequestCount(), 0u);
        } else {
            // Without an outcome the checks below mean nothing, so this one ends the test.
            ASSERT_TRUE(StepUntil([&] { return !o.Final().empty(); }));
            EXPECT_EQ(o.Final(), std::vector<std::string>{c.expect == "network" ? "success" : "error"});
            EXPECT_EQ(o.text, "fresh");  // a failed network answer is not answered from the cache
            EXPECT_EQ(cachedCode, "unset");
        }
    }
}

// Builds one sound entry and several that are broken in different ways, then runs the stale clear
// followed by the full one.
TEST_F(CacheTest, TheStaleClearRemovesOnlyWhatIsUnsound) {
    // These two entries lie on either side of the age limit: 355 days is kept and 357 days is
    // removed.
    CacheEntry fresh = Seed("http://h/fresh", "a", Ago(TimeSpan::FromDays(355)).c_str());
    CacheEntry old = Seed("http://h/old", "b", Ago(TimeSpan::FromDays(357)).c_str());
    CacheEntry unstamped = Seed("http://h/unstamped", "c", nullptr);
    // A recent save time does not help an entry whose file is missing; its key has to go as well.
    CacheEntry orphan = Seed("http://h/orphan", nullptr, Ago(TimeSpan::FromDays(1)).c_str());
    // A file in the cache folder that belongs to no entry.
    engine::File::WriteAllText(Root() + "/stray.tmp", "x");
    auto image = ResponseCache::ImageEntry("http://h/images/i.png", "http://h/images/i.png");
    engine::File::CreateDirectory(fs::path(image.localCachePath).parent_path().string());
    engine::File::WriteAllText(image.localCachePath, "png");

    ResponseCache::ClearCache(true);
    EXPECT_EQ(FilesIn(Root()), std::vector<std::string>{fresh.sha256Hash});
    EXPECT_TRUE(Prefs().HasKey(fresh.preferencesKey));
    for (const auto* gone : {&old, &unstamped, &orphan}) EXPECT_FALSE(Prefs().HasKey(gone->preferencesKey));
    EXPECT_TRUE(engine::File::Exists(image.localCachePath));  // images are not this cache's

    // With false the clear ignores age, so the sound entry goes too, along with the folder itself.
    ResponseCache::ClearCache(false);
    EXPECT_FALSE(engine::File::DirectoryExists(Root()));
    EXPECT_FALSE(Prefs().HasKey(fresh.preferencesKey));
    EXPECT_TRUE(engine::File::Exists(image.localCachePath));
    // A repeated clear finds nothing to remove and must only log that.
    ResponseCache::ClearCache(false);
    bool emptyLogged = false;
    for (auto& [type, text] : e.Log().Recent()) emptyLogged |= text == "Cache is already empty.";
    EXPECT_TRUE(emptyLogged);
}

// The new content is written beside the old file and then renamed over it; the hook stops the
// process between these two steps.
TEST_F(CacheTest, AKillBetweenWriteAndRenameKeepsTheOldEntry) {
    std::string url = backend.Url("/board");
    backend.Json("GET", "/board", 200, R"({"count":2})");
    std::string oldStamp = Ago(TimeSpan::FromMinutes(10));
    CacheEntry entry = Seed(url, R"({"count":1})", oldStamp.c_str());
    auto send = [&] {
        auto request = std::make_shared<TestCachedRequest<CachableWebServiceHttpClientGet>>();
        request->url = url;
        // Zero stands for no answer yet. The seeded file holds 1 and the backend answers 2, so the
        // returned value shows which of them ended the request.
        int count = 0;
        request->onSuccess += [&](std::shared_ptr<TestPayload> p) { count = p->count; };
        request->Send();
        EXPECT_TRUE(StepUntil([&] { return count != 0; }));
        return count;
    };

    ResponseCache::SetBeforeReplaceHook([](const fs::path&) { return false; });  // the "crash"
    // The caller still gets the network answer, although saving it was cut short.
    EXPECT_EQ(send(), 2);
    EXPECT_EQ(Read(entry.localCachePath), R"({"count":1})");
    // An old file under a new save time would pass as fresh, so the stamp may only change once the
    // file has been replaced.
    EXPECT_EQ(Prefs().GetString(entry.preferencesKey), oldStamp);  // never a new time for an old file

    // The hook is static and outlives this request, so it is removed before the normal save is
    // tried.
    ResponseCache::SetBeforeReplaceHook(nullptr);
    EXPECT_EQ(send(), 2);
    EXPECT_EQ(Read(entry.localCachePath), R"({"count":2})");
    EXPECT_NE(Prefs().GetString(entry.preferencesKey), oldStamp);
    // The stamp reached the disk with the file.
    engine::Prefs reread(Prefs().FilePath());
    // The second Prefs object reads the preferences from their file, so it shows what was saved
    // and not what the first one holds in memory.
    EXPECT_EQ(reread.GetString(entry.preferencesKey), Prefs().GetString(entry.preferencesKey));
}

// Sends two requests for one URL: the first is served from the cache and then the network, the
// second only from what the first one saved.
TEST_F(CacheTest, ACachedRequestEndsInOneFinalOutcomeAfterAnyCachedDelivery) {
    std::string url = backend.Url("/board");
    backend.Json("GET", "/board", 200, R"({"count":2})");
    CacheEntry entry = Seed(url, R"({"count":1})", Ago(TimeSpan::FromMinutes(1)).c_str());
    std::vector<std::string> events;
    // Writes the deliveries into one list, which makes their order and number comparable.
    auto record = [&](auto& request) {
        request->onCacheLoaded +=
            [&](std::shared_ptr<TestPayload> p) { events.push_back("cache " + std::to_string(p->count)); };
        request->onSuccess +=
            [&](std::shared_ptr<TestPayload> p) { events.push_back("success " + std::to_string(p->count)); };
        request->onError += [&](IWebService*) { events.push_back("error"); };
    };

    // Engine transport, valid entry and RefreshCache: the cache first, then the network answer.
    auto engineRequest = std::make_shared<TestCachedRequest<CachableWebServiceEngineRequestGet>>();
    engineRequest->url = url;
    record(engineRequest);
    engineRequest->Send();
    ASSERT_TRUE(StepUntil([&] { return events.size() == 2; }));
    // Two events have arrived by now; the extra steps would reveal a third.
    e.Step(5);
    EXPECT_EQ(events, (std::vector<std::string>{"cache 1", "success 2"}));
    EXPECT_EQ(Read(entry.localCachePath), R"({"count":2})");  // the fresh answer was saved

    // HTTP transport serving the entry with nobody on onCacheLoaded: the answer ends the request.
    events.clear();
    auto httpRequest = std::make_shared<TestCachedRequest<CachableWebServiceHttpClientGet>>();
    httpRequest->url = url;
    httpRequest->configure = [](CachableWebServiceHttpClientGet& ws) { ws.RefreshCache = false; };
    httpRequest->onSuccess +=
        [&](std::shared_ptr<TestPayload> p) { events.push_back("success " + std::to_string(p->count)); };
    httpRequest->Send();
    // Checked without stepping the engine, so the answer came inside Send. It is 2 because the
    // first request replaced the seeded 1, and the backend's count stays at one.
    EXPECT_EQ(events, std::vector<std::string>{"success 2"});
    EXPECT_EQ(backend.RequestCount(), 1u);
}

// One download transport, driven the same way for both.
struct DownloadCase {
    const char* name;
    // Gives a new transport at each call, as the download loop needs one per path.
    std::function<std::shared_ptr<IWebService>()> make;
};

class CacheDownloadTest : public CacheTest, public ::testing::WithParamInterface<DownloadCase> {};

// Goes through a 404, an empty 200 and a full download; only the last may change the file.
TEST_P(CacheDownloadTest, OnlyACompleteDownloadReplacesTheEntry) {
    // 200,003 bytes with a distinct tail, so a download that is cut short cannot compare equal.
    const std::string big = std::string(200000, 'v') + "end";
    backend.Respond("GET", "/file.bin", {200, big, "application/octet-stream", {}, {}, -1});
    // A success status with no bytes is expected to count as an error, or a good file would be
    // replaced by an empty one.
    backend.Respond("GET", "/empty.bin", {200, "", "application/octet-stream", {}, {}, -1});
    backend.Json("GET", "/missing.bin", 404, R"({"e":"gone"})");
    struct Step {
        const char* path;
        std::string outcome;
        std::string file;  // the entry's file afterwards
    };
    for (const Step& s : {Step{"/missing.bin", "error", "old"}, Step{"/empty.bin", "error", "old"},
                          Step{"/file.bin", "success", big}}) {
        SCOPED_TRACE(s.path);
        std::string url = backend.Url(s.path);
        // Even an entry 400 days old must keep its file when the download fails.
        CacheEntry entry = Seed(url, "old", Ago(TimeSpan::FromDays(400)).c_str());
        auto ws = GetParam().make();
        ws->SetUrl(url);
        Outcomes o;
        o.Watch(*ws);
        std::vector<float> progress;
        // The cast gives null for a transport without progress. The success check further down
        // needs at least one report, so the transports listed below must have it.
        if (auto* p = dynamic_cast<IWebServiceProgress*>(ws.get()))
            p->OnProgress += [&](IWebServiceProgress* w) { progress.push_back(w->GetProgress()); };
        ws->Send();
        ASSERT_TRUE(StepUntil([&] { return !o.Final().empty(); }));
        EXPECT_EQ(o.Final(), std::vector<std::string>{s.outcome});
        EXPECT_EQ(Read(entry.localCachePath), s.file);
        EXPECT_EQ(FilesIn(Root()), std::vector<std::string>{entry.sha256Hash});  // no temporary file left
        // The body of a failed answer is reported as the error text and must not end up in the
        // cache file.
        if (std::string(s.path) == "/missing.bin") {
            EXPECT_EQ(o.error, R"({"e":"gone"})");
        }
        if (s.outcome == "success") {
            ASSERT_FALSE(progress.empty());
            EXPECT_GT(progress.back(), 0.0f);
        }
        // The next path has an entry of its own, and its folder check allows exactly one file.
        engine::File::Delete(entry.localCachePath);
    }
}

// Disposes a transport while its body is still arriving, then checks that the dispose event is the
// only one and that the partial file is gone.
TEST_P(CacheDownloadTest, ADisposeMidDownloadRaisesNothingAndLeavesTheOldEntry) {
    tools::TestResponse slow;
    slow.contentType = "application/octet-stream";
    // 1,048,576 bytes in chunks of 4,096 are 256 chunks; with a pause of 0.05 s after each, the
    // body takes about 12.8 s, long enough to be interrupted.
    slow.streamLength = 1 << 20;
    slow.stream = [this](size_t, const tools::TestResponse::Writer& write) {
        std::string chunk(4096, 'p');
        // A failed write or an interrupted sleep cuts the stream, so the backend does not go on
        // sending to a closed connection.
        if (!write(chunk.data(), chunk.size())) return tools::TestResponse::StreamStep::Cut;
        return backend.Sleep(0.05) ? tools::TestResponse::StreamStep::Continue
                                   : tools::TestResponse::StreamStep::Cut;
    };
    backend.Respond("GET", "/video.mp4", slow);
    std::string url = backend.Url("/video.mp4");
    CacheEntry entry = Seed(url, "old", Ago(TimeSpan::FromDays(400)).c_str());
    auto ws = GetParam().make();
    ws->SetUrl(url);
    Outcomes o;
    o.Watch(*ws);
    ws->Send();
    // Some of the body has reached the temporary file.
    ASSERT_TRUE(StepUntil([&] { return FilesIn(Root()).size() == 2; }));
    // The two files in the folder are the old entry and the partial download, so the dispose falls
    // in the middle of the transfer.
    ws->RequestDispose();
    // Only the HTTP client case is made as this type; the others get null here and rely on the
    // steps below.
    if (auto* watched = dynamic_cast<EndWatchGetFile*>(ws.get())) {
        ASSERT_TRUE(StepUntil([&] { return watched->ended > 0; }));
    }
    e.Step(5);
    EXPECT_EQ(o.seen, std::vector<std::string>{"dispose"});
    EXPECT_EQ(FilesIn(Root()), std::vector<std::string>{entry.sha256Hash});
    EXPECT_EQ(Read(entry.localCachePath), "old");
}

// Runs both download tests once per transport, six runs in total. The case names become part of
// the test names, where gtest accepts only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Transports, CacheDownloadTest,
    ::testing::Values(
        DownloadCase{"HttpClient", [] { return std::make_shared<EndWatchGetFile>(); }},
        DownloadCase{"Engine", [] { return std::make_shared<CachableWebServiceEngineRequestGetFile>(); }},
        DownloadCase{"EngineStream",
                     [] { return std::make_shared<CachableWebServiceEngineRequestStreamGet>(); }}),
    [](const ::testing::TestParamInfo<DownloadCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace backend::test
