/*
 * Checks the path from an image URL to a Texture2D: a request made by WebRequestTexture fetches
 * PNG bytes from the backend or a file, and DownloadHandlerTexture::GetContent turns the finished
 * request into a texture or null. The PNG is encoded on the spot from known pixels, so decoded
 * values can be compared exactly. Failures are also followed through the engine's error log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/image/ImageCodec.h"
#include "engine/net/DownloadHandlerTexture.h"
#include "engine/net/UrlEncoding.h"
#include "engine/net/WebRequestTexture.h"
#include "engine/net/tests/NetTestSupport.h"
#include "engine/render/Texture2D.h"
#include "engine/services/DataPaths.h"
#include "tools/TestBackend.h"

namespace engine::net {
namespace {

using tools::TestResponse;

class WebRequestTextureTest : public ::testing::Test {
protected:
    tools::TestBackend backend;
    Engine e{engine::test::QuietOptions()};

    std::string Png() {
        // The two coloured pixels sit in opposite corners of a 3 by 2 image, so a flip along
        // either axis or swapped dimensions would be noticed. The alpha of 128 shows that
        // transparency survives.
        Texture2D source(3, 2);
        source.SetPixel32(0, 0, Color32(255, 0, 0, 255));
        source.SetPixel32(2, 1, Color32(0, 0, 255, 128));
        auto bytes = EncodePng(source);
        return {bytes.begin(), bytes.end()};
    }
    // Returns the request whether or not it succeeded; judging the result is left to the caller.
    std::shared_ptr<WebRequest> Fetch(const std::string& url, bool nonReadable = false) {
        auto r = WebRequestTexture::GetTexture(url, nonReadable);
        r->SendWebRequest();
        EXPECT_TRUE(test::StepUntil(e, [&] { return r->IsDone(); }));
        return r;
    }
};

TEST_F(WebRequestTextureTest, DecodesARemotePngIntoATexture) {
    TestResponse png;
    png.contentType = "image/png";
    png.body = Png();
    backend.Respond("GET", "/images/collectibles/c1.png", png);

    auto r = Fetch(backend.Url("/images/collectibles/c1.png"));
    auto texture = DownloadHandlerTexture::GetContent(*r);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 3);
    EXPECT_EQ(texture->Height(), 2);
    EXPECT_EQ(texture->GetPixel32(0, 0), Color32(255, 0, 0, 255));
    EXPECT_EQ(texture->GetPixel32(2, 1), Color32(0, 0, 255, 128));
    EXPECT_TRUE(texture->IsReadable());
}

TEST_F(WebRequestTextureTest, DecodesAFileUriAndCanDropThePixels) {
    auto path = std::filesystem::path(e.Paths().TemporaryCachePath()) / "DownloadedTextures" / "p.png";
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << Png();
    // The request is a temporary that dies with this statement, so the texture has to remain valid
    // without it.
    auto texture = DownloadHandlerTexture::GetContent(*Fetch(FileUri(path), true));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 3);
    EXPECT_FALSE(texture->IsReadable());
}

TEST_F(WebRequestTextureTest, FailedRequestsAndNonImagesGiveNoTexture) {
    backend.Json("GET", "/missing.png", 404, R"({"error":"missing"})");
    backend.Json("GET", "/page.png", 200, "<html>not an image</html>");

    auto missing = Fetch(backend.Url("/missing.png"));
    EXPECT_TRUE(missing->IsHttpError());
    EXPECT_EQ(DownloadHandlerTexture::GetContent(*missing), nullptr);
    // The failed request accounts for one logged error, which carries the status line.
    ASSERT_EQ(engine::test::LoggedErrors(e).size(), 1u);
    EXPECT_NE(engine::test::LoggedErrors(e)[0].find("HTTP/1.1 404 Not Found"), std::string::npos);

    auto page = Fetch(backend.Url("/page.png"));
    // The transfer itself succeeds with 200; only decoding the body fails, which adds the second
    // error.
    EXPECT_FALSE(page->IsHttpError());
    EXPECT_EQ(DownloadHandlerTexture::GetContent(*page), nullptr);
    EXPECT_EQ(engine::test::LoggedErrors(e).size(), 2u);  // the decoder names what arrived
}

}  // namespace
}  // namespace engine::net
