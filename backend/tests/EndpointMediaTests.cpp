/*
 * Checks how downloaded files, images and the market are cached, by moving the wall clock and
 * watching whether a request reaches the test backend. Three expiry rules are covered: videos age
 * out after a fixed number of days, images stay valid as long as their file is on disk, and the
 * market follows the date of its first special. File requests report a cached answer through a
 * callback of its own, whereas the market uses onSuccess for both, so there only the request count
 * tells them apart. Clock settings and counts build on each other within a test, so the order of
 * its steps matters.
 */
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "backend/legacy/DatabaseManagerLegacy.h"
#include "backend/requests/RequestCachedFile.h"
#include "backend/requests/RequestCachedImage.h"
#include "backend/requests/RequestMarket.h"
#include "backend/tests/WebTestSupport.h"
#include "backend/web/RequestImpl.h"
#include "engine/services/FileUtil.h"

namespace backend::test {
namespace {

using MediaEndpointTest = WebTest;

// How a file request answered.
struct FileAnswer {
    std::string via;  // "cache", "network" or "error"
    std::string path;
};

// Sends a request and records which of its three callbacks fired. An empty via means no answer
// yet, and each callback sets it to a non-empty word, which ends the wait. Works for any request
// type whose callbacks pass CachedFileData.
template <class R>
FileAnswer Fetch(WebTest& t, std::shared_ptr<R> request, const std::function<bool(std::function<bool()>)>& step) {
    (void)t;
    FileAnswer answer;
    request->onCacheLoaded += [&](std::shared_ptr<CachedFileData> d) { answer = {"cache", d->localPath}; };
    request->onSuccess += [&](std::shared_ptr<CachedFileData> d) { answer = {"network", d->localPath}; };
    request->onError += [&](IWebService*) { answer = {"error", ""}; };
    request->Send();
    step([&] { return !answer.via.empty(); });
    return answer;
}

TEST_F(MediaEndpointTest, VideoIsServedFromTheCacheFor356Days) {
    backend.Respond("GET", "/game_assets/g1/collectibles/c1/videos/intro.mp4",
                    tools::TestResponse{200, "video-bytes", "video/mp4", {}, nullptr, -1});
    auto step = [&](std::function<bool()> f) { return StepUntil(f); };
    // Pins the download time, from which the two later dates are measured.
    SetWallClock(2026, 1, 1, 12, 0);
    std::vector<float> progress;
    auto first = std::make_shared<RequestCollectibleIntroVideo>("g1", "c1");
    first->onProgress += [&](float p) { progress.push_back(p); };
    FileAnswer a = Fetch(*this, first, step);
    ASSERT_EQ(a.via, "network");
    EXPECT_EQ(std::filesystem::path(a.path).extension(), ".mp4");
    EXPECT_EQ(engine::File::ReadAllText(a.path).value_or(""), "video-bytes");
    ASSERT_FALSE(progress.empty());
    // Progress runs up to 100, not 1, and the final report must be the full value.
    EXPECT_EQ(progress.back(), 100.0f);
    auto r = backend.Requests()[0];
    EXPECT_EQ(r.Header("client-version"), "1.2.3");
    EXPECT_FALSE(r.HasHeader("Authorization"));

    // One hour short of 354 days after the download, so still inside the limit.
    SetWallClock(2026, 12, 21, 11, 0);  // 354 days later
    FileAnswer b = Fetch(*this, std::make_shared<RequestCollectibleIntroVideo>("g1", "c1"), step);
    EXPECT_EQ(b.via, "cache");
    EXPECT_EQ(b.path, a.path);
    EXPECT_EQ(backend.RequestCount(), 1u);

    // Age counts from the download, not from the last use: had the cached answer on 21 December
    // renewed the entry, it would be only two days old now and still be served.
    SetWallClock(2026, 12, 23, 12, 0);  // 356 days after the download
    FileAnswer c = Fetch(*this, std::make_shared<RequestCollectibleIntroVideo>("g1", "c1"), step);
    EXPECT_EQ(c.via, "network");
    EXPECT_EQ(backend.RequestCount(), 2u);
}

TEST_F(MediaEndpointTest, FileUrlsAndFailureLines) {
    // The failure lines go through the legacy log, written with development logs on.
    auto* legacy = engine::SceneObject::Create("Legacy")->AddComponent<DatabaseManagerLegacy>();
    legacy->GetDatabaseManagerConfig()->buildType = DatabaseManagerConfig::BuildType::Develop;
    legacy->GetDatabaseManagerConfig()->EnableDevLogs = true;
    // Answers every GET with 404, so both requests fail whatever path they build; the recorded
    // paths are checked afterwards.
    backend.Json("GET", ".*", 404, "missing");
    auto step = [&](std::function<bool()> f) { return StepUntil(f); };
    EXPECT_EQ(Fetch(*this, std::make_shared<RequestCollectibleOutroVideo>("g2", "c9"), step).via, "error");
    EXPECT_EQ(Fetch(*this, std::make_shared<RequestRequiredFile>("files/rules.json"), step).via, "error");
    auto all = backend.Requests();
    ASSERT_EQ(all.size(), 2u);  // errors are not retried
    EXPECT_EQ(all[0].path, "/game_assets/g2/collectibles/c9/videos/outro.mp4");
    EXPECT_EQ(all[1].path, "/files/rules.json");
    // The blank after the URL makes sure the logged address ends there and has nothing appended.
    EXPECT_TRUE(AnyLineContains("Request Error - URL: " + backend.Url("/files/rules.json") + " "));
}

TEST_F(MediaEndpointTest, ImageStaysValidWhileItsFileExists) {
    backend.Respond("GET", "/images/collectibles/c5.png", tools::TestResponse{200, "png-bytes", "image/png", {}, nullptr, -1});
    auto step = [&](std::function<bool()> f) { return StepUntil(f); };
    SetWallClock(2020, 1, 1, 0, 0);
    FileAnswer a = Fetch(*this, std::make_shared<RequestCollectibleMainImage>("c5"), step);
    ASSERT_EQ(a.via, "network");
    EXPECT_NE(a.path.find("DownloadedTextures"), std::string::npos);
    EXPECT_NE(a.path.find("images/collectibles/c5.png"), std::string::npos);  // mirrors the URL's path

    // Six years later the entry is still good, since age plays no part for images. The request
    // made from the full URL must also find the file stored by the one made from the collectible
    // id.
    SetWallClock(2026, 1, 1, 0, 0);
    EXPECT_EQ(Fetch(*this, RequestCachedImage::FromURL(backend.Url("/images/collectibles/c5.png")), step).via, "cache");
    EXPECT_EQ(backend.RequestCount(), 1u);

    // With the file gone the entry no longer counts, and the next request has to download it
    // again.
    std::filesystem::remove(a.path);
    EXPECT_EQ(Fetch(*this, std::make_shared<RequestCollectibleMainImage>("c5"), step).via, "network");
    EXPECT_EQ(backend.RequestCount(), 2u);

    // A URL whose path could leave the image folder is refused without traffic.
    EXPECT_EQ(Fetch(*this, RequestCachedImage::FromURL(backend.BaseUrl() + "/images/../../x.png"), step).via, "error");
    EXPECT_EQ(backend.RequestCount(), 2u);
}

// The market entry is served until half the time left to the first special's expiry has passed,
// measured from its last save; every answer served saves it again.
TEST_F(MediaEndpointTest, MarketCacheFollowsTheFirstSpecialsExpiry) {
    // The second special has an unreadable date on purpose: only the first one sets the expiry, so
    // it must do no harm.
    backend.Json("GET", "/marketplace/g1", 200,
                 R"({"specials":[{"id":"s1","expiration_date":"2026-03-01T14:00:00Z"},{"id":"s2","expiration_date":"bad"}],
                     "singles":[],"packs":[]})");
    auto p = std::make_shared<RequestMarket::Parameters>();
    p->gameId = "g1";
    p->authToken = "T";
    // Listens to onSuccess alone, because a market served from the cache arrives there too.
    auto ask = [&] {
        auto request = std::make_shared<RequestMarket>(p);
        std::shared_ptr<PayloadMarket> market;
        request->onSuccess += [&](std::shared_ptr<PayloadMarket> m) { market = m; };
        request->Send();
        EXPECT_TRUE(StepUntil([&] { return market != nullptr; }));
        return market;
    };
    SetWallClock(2026, 3, 1, 12, 0);
    ASSERT_TRUE(ask());
    EXPECT_EQ(backend.RequestCount(), 1u);
    EXPECT_EQ(backend.Requests()[0].Header("Authorization"), "Bearer T");
    // The expiry is read from the class, not from a request, so it carries over from one request
    // to the next.
    EXPECT_EQ(RequestMarket::ExpiryTime(),
              engine::compat::DateTime::FromParts(2026, 3, 1, 14, 0, 0, 0, engine::compat::DateTimeKind::Utc));

    // The entry is 50 minutes old and 70 minutes remain until 14:00; age below the time left means
    // it is served. Serving it also saves it again, which restarts its age at 12:50.
    SetWallClock(2026, 3, 1, 12, 50);  // age 70 min from 12:00: valid until 13:10
    auto cached = ask();
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->Specials.size(), 2u);
    EXPECT_EQ(backend.RequestCount(), 1u);

    // Now 40 minutes old with 30 left, so it is stale and the network is asked.
    SetWallClock(2026, 3, 1, 13, 30);  // age 30 min from the 12:50 save: valid until 13:20
    ask();
    EXPECT_EQ(backend.RequestCount(), 2u);

    // No time is left, so even the entry saved by the first of these two calls cannot serve the
    // second, and the count rises by two.
    SetWallClock(2026, 3, 1, 14, 1);  // past the expiry: always the network
    ask();
    ask();
    EXPECT_EQ(backend.RequestCount(), 4u);
}

TEST_F(MediaEndpointTest, MarketExpiryFromAnUnreadableOrMissingDate) {
    backend.Json("GET", "/marketplace/bad", 200, R"({"specials":[{"expiration_date":"next tuesday"}]})");
    backend.Json("GET", "/marketplace/none", 200, R"({"specials":[],"singles":[{"id":"x"}]})");
    SetWallClock(2026, 5, 5, 8, 0);
    // The order matters: "bad" sets the expiry to 08:00:10, and "none", having no special to read
    // a date from, must leave that value alone. Run the other way round, "none" would have nothing
    // from this test to keep.
    for (const char* game : {"bad", "none"}) {
        auto p = std::make_shared<RequestMarket::Parameters>();
        p->gameId = game;
        auto request = std::make_shared<RequestMarket>(p);
        bool done = false;
        request->onSuccess += [&](std::shared_ptr<PayloadMarket>) { done = true; };
        request->Send();
        ASSERT_TRUE(StepUntil([&] { return done; }));
        // Ten seconds after the unreadable answer; the answer without specials keeps it.
        EXPECT_EQ(RequestMarket::ExpiryTime(),
                  engine::compat::DateTime::FromParts(2026, 5, 5, 8, 0, 10, 0, engine::compat::DateTimeKind::Utc));
    }
    EXPECT_FALSE(Lines("Couldn't parse Date: next tuesday - ", 'E').empty());
}

}  // namespace
}  // namespace backend::test
