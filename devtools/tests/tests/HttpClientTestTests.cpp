/*
 * Runs HttpClientTest against a local test backend and judges it by the lines it logs, the sprite
 * it shows and the file it writes. The fixture registers canned answers and a log listener, then
 * creates the scene component. A test gives the component its addresses, starts one of its request
 * cases and steps the engine until the awaited log line appears or the returned task completes.
 * The collected log lines are the shared state, and they are read and written under one mutex.
 * Addresses must be set before the first step, because stepping also starts a cached-video
 * request.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "backend/tests/WebTestSupport.h"
#include "backend/web/BackendServices.h"
#include "devtools/tests/HttpClientTest.h"
#include "engine/core/Engine.h"
#include "engine/core/HostChannel.h"
#include "engine/core/Log.h"
#include "engine/services/DataPaths.h"
#include "engine/services/FileUtil.h"
#include "engine/ui/Image.h"
#include "tools/BackendRoutes.h"

// Named, not anonymous: the test sources share a translation unit in unity builds.
namespace http_client_test_tests {

using devtools::HttpClientTest;

// The alphabet repeated, so index 26 is 'a' again. The content depends on the count alone, which
// lets a test rebuild the expected body instead of keeping a copy of what was served.
std::string Bytes(size_t count) {
    std::string body(count, '\0');
    for (size_t i = 0; i < count; ++i) body[i] = static_cast<char>('a' + i % 26);
    return body;
}

class HttpClientTestScene : public backend::test::WebTest {
protected:
    HttpClientTestScene() {
        // The listener captures this, so the fixture has to remove it before its own members go
        // away.
        listener = e.Log().AddListener([this](const std::string& message, const std::string&, engine::LogType type) {
            std::lock_guard lock(mutex);
            logged.push_back({type, message});
        });
        backend.Json("GET", "/status/200", 200, R"({"status":200})");
        // A real picture is served because the image cases must turn it into a sprite. Binary mode
        // keeps the bytes from being changed by line-ending translation.
        std::ifstream png(std::filesystem::path(tools::DefaultBackendDataFolder()) / "collectible.png",
                          std::ios::binary);
        tools::TestResponse image;
        image.body.assign(std::istreambuf_iterator<char>(png), std::istreambuf_iterator<char>());
        image.contentType = "image/png";
        backend.Respond("GET", "/picture.png", image);
        tools::TestResponse video;
        // The body is plain letters, not a playable video. The tests look only at the request's
        // log lines.
        video.body = Bytes(300000);
        video.contentType = "video/mp4";
        backend.Respond("GET", "/game_assets/collectible/intro.mp4", video);
        tools::TestResponse pdf;
        pdf.body = Bytes(200000);
        pdf.contentType = "application/pdf";
        backend.Respond("GET", "/case-study-box.pdf", pdf);
        backend.Json("GET", "/", 200, "site root");
        scene = HttpClientTest::Create();
    }
    // The body of a destructor runs before the members are destroyed, so the listener is gone
    // while the mutex and the list still exist. The timeout is a static setting, and without the
    // reset the short value set by one test would carry over to the next.
    ~HttpClientTestScene() override {
        e.Log().RemoveListener(listener);
        backend::BackendServices::SetRequestTimeoutSetting(std::nullopt);
    }

    // Not part of the constructor, so that a test can leave the addresses unset and check what
    // each case does without them.
    void SetAddresses() {
        scene->statusCodeServiceUrl = backend.Url("/status");
        scene->pngUrl = backend.Url("/picture.png");
        scene->mp4Url = backend.Url("/game_assets/collectible/intro.mp4");
        scene->siteUrl = backend.BaseUrl();
        scene->pdfUrl = backend.Url("/case-study-box.pdf");
    }
    // The info lines so far that begin with `prefix`.
    std::vector<std::string> Info(const std::string& prefix) {
        std::lock_guard lock(mutex);
        std::vector<std::string> out;
        // rfind with position 0 can match only at the start of the text, which makes it a prefix
        // test. An empty prefix matches every info line, and InfoAll relies on that.
        for (const auto& [type, text] : logged)
            if (type == engine::LogType::Log && text.rfind(prefix, 0) == 0) out.push_back(text);
        return out;
    }
    size_t Errors() {
        std::lock_guard lock(mutex);
        size_t n = 0;
        for (const auto& [type, text] : logged) n += type == engine::LogType::Error ? 1 : 0;
        return n;
    }
    std::vector<std::string> InfoAll() { return Info(""); }
    void ClearLogged() {
        std::lock_guard lock(mutex);
        logged.clear();
    }
    // Returns the first matching line. If none turns up, the expectation fails without ending the
    // test and the result is an empty string, so the caller's own comparison fails as well.
    std::string WaitForInfo(const std::string& prefix) {
        EXPECT_TRUE(StepUntil([&] { return !Info(prefix).empty(); })) << prefix;
        std::vector<std::string> found = Info(prefix);
        return found.empty() ? std::string() : found.front();
    }

    std::mutex mutex;
    // In the order logged, which the tests use to tell what came first. Read or change it only
    // with the mutex held.
    std::vector<std::pair<engine::LogType, std::string>> logged;
    int listener = 0;
    HttpClientTest* scene = nullptr;
};

TEST_F(HttpClientTestScene, StartRunsTheCachedVideoCaseAfterOneFrameWithProgressBeforeItsLastLine) {
    SetAddresses();
    e.Step();  // started: the routine yields
    EXPECT_TRUE(Info("CachedVideo").empty());
    std::string success = WaitForInfo("CachedVideoSuccess");
    EXPECT_EQ(success, "CachedVideoSuccess \n URL:" + scene->mp4Url + " \n ERROR: \n RESPONSE CODE:OK");
    std::vector<std::string> all = InfoAll();
    std::vector<std::string> progress;
    // Zero stands for "not seen yet". That works because the plain CachedVideo line is logged
    // earlier, so the success line cannot be at index 0.
    size_t successAt = 0;
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i].rfind("CachedVideoProgress", 0) == 0) {
            EXPECT_EQ(successAt, 0u) << "a progress line after the last line";
            progress.push_back(all[i]);
        }
        if (all[i].rfind("CachedVideoSuccess", 0) == 0) successAt = i;
    }
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), "CachedVideoProgress \n URL:" + scene->mp4Url + " \n PROGRESS:1");
    // The progress and success lines share this prefix, so an exact match on the first one shows
    // that the start line came before them.
    EXPECT_EQ(Info("CachedVideo").front(), "CachedVideo");
}

TEST_F(HttpClientTestScene, TheRequestCaseLogsEachOutcomeWithItsText) {
    SetAddresses();
    // Keeps the hanging case short: it has to run into the timeout to produce its line.
    backend::BackendServices::SetRequestTimeoutSetting(0.2f);
    const std::string url = backend.Url("/status/200");
    struct Case {
        tools::Fault fault;
        std::string line;
    };
    // A status fault changes the code but keeps the registered body, which is why the 404 line
    // carries {"status":200} as its error text. The timeout entry stops after "ERROR:", leaving
    // the rest of that line unchecked.
    const Case cases[] = {
        {tools::Fault{}, "RequestSuccess \n URL:" + url + " \n ERROR: \n RESPONSE CODE:OK \n Response Text:{\"status\":200}"},
        {tools::Fault::Status(404), "RequestError \n URL:" + url + " \n ERROR:{\"status\":200} \n RESPONSE CODE:NotFound"},
        {tools::Fault::Hang(), "RequestTimeout \n URL:" + url + " \n ERROR:"},
    };
    for (const Case& c : cases) {
        // Without this, lines from the previous case could satisfy the wait and the check of the
        // first line.
        ClearLogged();
        backend.SetFault("GET", "/status/200", c.fault);
        scene->Request();
        // Cuts the outcome word out of the expected line. In "RequestSuccess \n" the first space
        // is at 14, so 14 - 7 = 7 characters from index 7 give "Success".
        std::string line = WaitForInfo("Request" + c.line.substr(7, c.line.find(' ') - 7));
        EXPECT_EQ(line.substr(0, c.line.size()), c.line);
        EXPECT_EQ(Info("Request").front(), "Request");
    }
}

TEST_F(HttpClientTestScene, TheImageCasesShareTheWidgetAndTheLastAnswerStays) {
    SetAddresses();
    engine::Image* widget = scene->image.Get();
    ASSERT_NE(widget, nullptr);
    scene->RequestImage();
    WaitForInfo("RequestImageSuccess");
    std::shared_ptr<engine::Sprite> first = widget->GetSprite();
    ASSERT_NE(first, nullptr);
    scene->CachedImage();
    std::string cached = WaitForInfo("CachedImageSuccess");
    EXPECT_EQ(cached, "CachedImageSuccess \n URL:" + scene->pngUrl + " \n ERROR: \n RESPONSE CODE:OK");
    ASSERT_NE(widget->GetSprite(), nullptr);
    // Both cases load the same address, yet the second answer brings a new sprite object.
    EXPECT_NE(widget->GetSprite(), first);

    // A failed image leaves the last one shown.
    std::shared_ptr<engine::Sprite> shown = widget->GetSprite();
    backend.SetFault("GET", "/picture.png", tools::Fault::Status(500));
    scene->RequestImage();
    WaitForInfo("RequestImageError");
    EXPECT_EQ(widget->GetSprite(), shown);
}

TEST_F(HttpClientTestScene, BeginNetworkAnswersTrueOrEndsWithTheError) {
    SetAddresses();
    engine::Task<bool> task = scene->BeginNetwork();
    ASSERT_TRUE(StepUntil([&] { return task.IsCompleted(); }));
    EXPECT_TRUE(task.Result());
    EXPECT_FALSE(Info("OK").empty());
    EXPECT_FALSE(Info("site root").empty());
    ASSERT_EQ(backend.Requests("GET", "/").size(), 1u);

    // A dropped connection faults the task. That differs from a missing address, where the task
    // completes with false.
    backend.SetFault("GET", "/", tools::Fault::Drop());
    engine::Task<bool> failed = scene->BeginNetwork();
    ASSERT_TRUE(StepUntil([&] { return failed.IsCompleted(); }));
    EXPECT_TRUE(failed.IsFaulted());
    EXPECT_FALSE(failed.ErrorMessage().empty());
}

TEST_F(HttpClientTestScene, DownloadFileWritesTheTemporaryFileAndLogsItsProgress) {
    SetAddresses();
    engine::Task<void> task = scene->DownloadFile();
    ASSERT_TRUE(StepUntil([&] { return task.IsCompleted(); }));
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    std::filesystem::path file =
        std::filesystem::path(e.Paths().TemporaryCachePath()) / HttpClientTest::DownloadFileName;
    std::optional<std::string> written = engine::File::ReadAllText(file);
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(*written, Bytes(200000));
    std::vector<std::string> progress = Info("progress = ");
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), "progress = 1");
}

TEST_F(HttpClientTestScene, ACaseWithoutItsAddressLogsAnErrorAndSendsNothing) {
    e.Step();
    e.Step();  // the start's cached-video case, without its address
    // One error so far, from the case that runs at start. The five calls below add one each, which
    // makes the six expected at the end.
    EXPECT_EQ(Errors(), 1u);
    scene->Request();
    scene->RequestImage();
    scene->CachedImage();
    engine::Task<bool> network = scene->BeginNetwork();
    engine::Task<void> download = scene->DownloadFile();
    // Frames in which a request could still go out, so the count of zero at the end means
    // something.
    for (int i = 0; i < 10; ++i) e.Step();
    EXPECT_EQ(Errors(), 6u);
    EXPECT_FALSE(network.Result());
    EXPECT_TRUE(download.IsCompletedSuccessfully());
    EXPECT_EQ(backend.RequestCount(), 0u);
}

// Needs no fixture, since the conversion is static and uses neither engine nor backend.
TEST(HttpClientTestRecords, ToJsonStringWritesTheRecordsFields) {
    HttpClientTest::SimpleReq record;
    record.foo = "bar";
    EXPECT_EQ(HttpClientTest::ToJsonString(record), R"({"foo":"bar"})");
}

}  // namespace http_client_test_tests
