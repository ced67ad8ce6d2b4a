/*
 * Runs CollectibleImageDownloader and CollectibleVideoDownloader against a local backend and
 * checks their final status, the events they raise, their progress and the requests that reach the
 * server. The fixture selects game g1, and its helpers build a downloader, call Setup and attach
 * the shared Events recorder before a test starts the download. Fetched files stay in a cache on
 * disk, so the tests that loop over cases wipe the persistent data folder, the backend and the
 * recorder before a new case. What gets fetched depends on fields of the collectible, which are
 * set before the downloader is made.
 */
#include <memory>
#include <string>
#include <vector>

#include "backend/collectibles/CollectibleDataAsset.h"
#include "backend/requests/RequestCachedFile.h"
#include "backend/tests/WebTestSupport.h"
#include "core/testing/FakeAppDataManager.h"
#include "engine/services/DataPaths.h"
#include "engine/services/FileUtil.h"

namespace backend::test {
namespace {

struct TestCollectible : CollectibleDataAsset {};

// The events a downloader raised, in order; progress values kept apart.
struct Events {
    std::vector<std::string> ends;
    std::vector<float> progress;

    // The handlers capture this recorder's address, so it has to stay in place while a watched
    // downloader can still raise events. Assigning a fresh value, as the tests do with events =
    // {}, empties the lists and keeps the handlers valid.
    template <class D>
    void Watch(D& d) {
        d.OnSuccess += [this] { ends.push_back("success"); };
        d.OnError += [this] { ends.push_back("error"); };
        d.OnTimeout += [this] { ends.push_back("timeout"); };
        d.OnProgress += [this](float p) { progress.push_back(p); };
    }
    // An empty list passes, which suits downloads that had nothing to fetch.
    bool ProgressInRange() const {
        for (float p : progress)
            if (p < 0.0f || p > 1.0f) return false;
        return true;
    }
};

class CollectibleDownloaderTest : public WebTest {
protected:
    CollectibleDownloaderTest() {
        appData = engine::SceneObject::Create("AppData")->AddComponent<core::FakeAppDataManager>();
        // The video downloader takes this id over before its download starts, and it becomes part
        // of the video paths.
        appData->SetGameIdSelected("g1");
        controller.appDataManager = appData;
        collectible->Id = "c1";
    }

    std::shared_ptr<CollectibleImageDownloader> Image() {
        auto d = std::make_shared<CollectibleImageDownloader>(collectible.get());
        d->Setup();
        events.Watch(*d);
        return d;
    }
    std::shared_ptr<CollectibleVideoDownloader> Video() {
        auto d = std::make_shared<CollectibleVideoDownloader>(collectible.get());
        d->Setup();
        events.Watch(*d);
        return d;
    }
    static void ServeVideos(tools::TestBackend& b, int introStatus, int outroStatus) {
        b.Respond("GET", "/game_assets/g1/collectibles/c1/videos/intro.mp4",
                  tools::TestResponse{introStatus, "intro", "video/mp4", {}, nullptr, -1});
        b.Respond("GET", "/game_assets/g1/collectibles/c1/videos/outro.mp4",
                  tools::TestResponse{outroStatus, "outro", "video/mp4", {}, nullptr, -1});
    }
    // Keeps the order of the backend's request list, so a comparison checks the sequence as well
    // as the set.
    std::vector<std::string> Paths() const {
        std::vector<std::string> out;
        for (const auto& r : backend.Requests()) out.push_back(r.path);
        return out;
    }

    core::FakeAppDataManager* appData = nullptr;
    // The downloaders get this object as a raw pointer, so it must outlive them; they are locals
    // of the test body and go first.
    std::shared_ptr<TestCollectible> collectible = std::make_shared<TestCollectible>();
    Events events;
};

using ImageStatus = CollectibleImageDownloader::StatusValues;
using VideoStatus = CollectibleVideoDownloader::StatusValues;

TEST_F(CollectibleDownloaderTest, ImageDownloadEndsInOneEvent) {
    struct Case {
        const char* name;
        const char* templateName;
        int status;  // of the image route
        ImageStatus expected;
        const char* end;
        size_t requests;
    };
    const Case cases[] = {
        {"no template: nothing to fetch", "", 200, ImageStatus::Loaded, "success", 0},
        {"fetched", "tpl", 200, ImageStatus::Loaded, "success", 1},
        {"failed", "tpl", 404, ImageStatus::Error, "error", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A file cached by the case before would answer without a request: after "fetched", the
        // 404 of "failed" would never be seen.
        engine::File::DeleteDirectory(e.Paths().PersistentDataPath(), true);
        backend.Clear();
        events = {};
        backend.Respond("GET", "/images/collectibles/c1.png",
                        tools::TestResponse{c.status, "png", "image/png", {}, nullptr, -1});
        collectible->TemplateAssetBundleName = c.templateName;
        auto d = Image();
        d->DownloadImages();
        ASSERT_TRUE(StepUntil([&] { return !d->IsDownloading(); }));
        EXPECT_EQ(d->Status, c.expected);
        // IsReady means finished, not successful: it also holds after an error.
        EXPECT_TRUE(d->IsReady());
        EXPECT_EQ(events.ends, std::vector<std::string>{c.end});
        EXPECT_EQ(backend.RequestCount(), c.requests);
        EXPECT_TRUE(events.ProgressInRange());
        // With nothing to fetch there may be no progress event, and back() on an empty vector is
        // undefined.
        if (c.requests > 0) {
            EXPECT_EQ(d->GetProgress(), 1.0f);
            EXPECT_EQ(events.progress.back(), 1.0f);
        }
        // Loaded does not imply data: without a template the status is Loaded and MainImageData
        // stays null.
        EXPECT_EQ(d->MainImageData != nullptr, c.requests > 0 && c.expected == ImageStatus::Loaded);
    }
}

TEST_F(CollectibleDownloaderTest, CachedMediaAnswersInsideTheCallWithoutTraffic) {
    backend.Respond("GET", "/images/collectibles/c1.png", tools::TestResponse{200, "png", "image/png", {}, nullptr, -1});
    ServeVideos(backend, 200, 200);
    collectible->TemplateAssetBundleName = "tpl";
    collectible->IsIntroVideoPlayable = collectible->IsIntroVideoDownloaded = true;
    collectible->IsOutroVideoPlayable = collectible->IsOutroVideoDownloaded = true;
    auto image = Image();
    auto video = Video();
    image->DownloadImages();
    video->DownloadVideos();
    ASSERT_TRUE(StepUntil([&] { return image->IsReady() && video->IsReady(); }));
    // One image, one intro and one outro.
    ASSERT_EQ(backend.RequestCount(), 3u);
    std::string imagePath = image->MainImageData->localPath;

    // From here on no engine step runs, so the results checked below must have been set inside the
    // DownloadImages and DownloadVideos calls.
    events = {};
    auto again = Image();
    again->DownloadImages();
    EXPECT_EQ(again->Status, ImageStatus::Loaded);
    ASSERT_NE(again->MainImageData, nullptr);
    EXPECT_EQ(again->MainImageData->localPath, imagePath);
    auto videoAgain = Video();
    videoAgain->DownloadVideos();
    EXPECT_EQ(videoAgain->Status, VideoStatus::Loaded);
    ASSERT_NE(videoAgain->OutroVideoData, nullptr);
    EXPECT_EQ(engine::File::ReadAllText(videoAgain->OutroVideoData->localPath).value_or(""), "outro");
    EXPECT_EQ(videoAgain->GetProgress(), 1.0f);
    EXPECT_EQ(events.ends, (std::vector<std::string>{"success", "success"}));
    EXPECT_EQ(backend.RequestCount(), 3u);
}

TEST_F(CollectibleDownloaderTest, VideoDownloadFetchesIntroThenOutro) {
    struct Case {
        const char* name;
        bool introPlayable, introDownloaded, outroPlayable, outroDownloaded;
        int introStatus;
        VideoStatus expected;
        const char* end;
        std::vector<std::string> paths;
        float progress;
    };
    const std::string intro = "/game_assets/g1/collectibles/c1/videos/intro.mp4";
    const std::string outro = "/game_assets/g1/collectibles/c1/videos/outro.mp4";
    // Progress is the finished share of the playable videos. With the outro alone playable, one of
    // one gives 1.0; a failed intro still counts as finished, so one of two gives 0.5.
    const Case cases[] = {
        // Playable but not downloaded does not fetch, and its part of the progress stays 0.
        {"nothing to fetch", true, false, false, true, 200, VideoStatus::Loaded, "success", {}, 0.0f},
        {"both", true, true, true, true, 200, VideoStatus::Loaded, "success", {intro, outro}, 1.0f},
        {"outro only", false, false, true, true, 200, VideoStatus::Loaded, "success", {outro}, 1.0f},
        // Both playable, only the intro counted so far: half.
        {"intro fails", true, true, true, true, 404, VideoStatus::Error, "error", {intro}, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the intro cached by "both" would keep "intro fails" from reaching its 404.
        engine::File::DeleteDirectory(e.Paths().PersistentDataPath(), true);
        backend.Clear();
        events = {};
        ServeVideos(backend, c.introStatus, 200);
        collectible->IsIntroVideoPlayable = c.introPlayable;
        collectible->IsIntroVideoDownloaded = c.introDownloaded;
        collectible->IsOutroVideoPlayable = c.outroPlayable;
        collectible->IsOutroVideoDownloaded = c.outroDownloaded;
        auto d = Video();
        EXPECT_EQ(d->gameId, "g1");  // the selected game
        d->DownloadVideos();
        ASSERT_TRUE(StepUntil([&] { return d->IsReady(); }));
        EXPECT_EQ(d->Status, c.expected);
        EXPECT_EQ(events.ends, std::vector<std::string>{c.end});
        EXPECT_EQ(Paths(), c.paths);
        EXPECT_EQ(d->GetProgress(), c.progress);
        EXPECT_TRUE(events.ProgressInRange());
    }
}

// The hanging route never answers, so the intro is still pending when the test raises the time-out
// by hand instead of waiting for it.
TEST_F(CollectibleDownloaderTest, AnIntroTimeOutEndsTheDownloadWithoutTheOutro) {
    backend.Respond("GET", "/game_assets/g1/collectibles/c1/videos/intro.mp4",
                    tools::TestResponse{200, "intro", "video/mp4", {}, nullptr, -1}, tools::Fault::Hang());
    collectible->IsIntroVideoPlayable = collectible->IsIntroVideoDownloaded = true;
    collectible->IsOutroVideoPlayable = collectible->IsOutroVideoDownloaded = true;
    auto d = Video();
    d->DownloadVideos();
    // Waiting until the intro request has arrived makes the final count of 1 mean that no outro
    // followed.
    ASSERT_TRUE(backend.WaitForRequests(1, 10));
    ASSERT_NE(d->requestIntroVideo, nullptr);
    EXPECT_EQ(d->requestIntroVideo->retries, 0);  // a time-out is final at once
    // The transport's time-out, as it reports it after its 10 s.
    d->requestIntroVideo->Timeout(nullptr);
    EXPECT_EQ(d->Status, VideoStatus::Timeout);
    EXPECT_TRUE(d->IsReady());
    EXPECT_EQ(events.ends, std::vector<std::string>{"timeout"});
    EXPECT_EQ(d->GetProgress(), 0.5f);
    // Gives a wrongly started outro time to show up at the backend.
    e.Step(5);
    EXPECT_EQ(backend.RequestCount(), 1u);
}

TEST_F(CollectibleDownloaderTest, ARestartReportsOnlyTheNewDownload) {
    backend.Respond("GET", "/images/collectibles/c1.png", tools::TestResponse{200, "png", "image/png", {}, nullptr, -1});
    collectible->TemplateAssetBundleName = "tpl";
    auto d = Image();
    d->DownloadImages();
    d->DownloadImages();  // the first request is disposed
    ASSERT_TRUE(StepUntil([&] { return d->IsReady(); }));
    // A late event from the disposed request would be recorded during these steps and make a
    // second entry.
    e.Step(5);
    EXPECT_EQ(events.ends, std::vector<std::string>{"success"});
}

}  // namespace
}  // namespace backend::test
