/*
 * Checks the routes that serve collectible pictures and videos from a folder: a file named for the
 * collectible wins, otherwise the shared file of that kind is sent. The test fills a temporary
 * folder, registers the routes on the test backend, then sends cached requests and compares the
 * text of the stored files.
 */
#include <filesystem>
#include <memory>
#include <string>

#include "backend/requests/RequestCachedFile.h"
#include "backend/requests/RequestCachedImage.h"
#include "backend/tests/WebTestSupport.h"
#include "engine/services/FileUtil.h"
#include "tools/CollectibleMediaRoutes.h"

namespace backend::test {
namespace {

using CollectibleRoutesTest = WebTest;

TEST_F(CollectibleRoutesTest, ACollectibleGetsItsOwnMediaElseTheSharedFiles) {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "gamelayer-collectible-routes";
    // The folder name is fixed, so leftovers of an aborted run are cleared first.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // The own video name carries the kind as well, so the intro of "own" still falls back to the
    // shared clip.
    for (const auto& [name, text] : {std::pair{"collectible.png", "shared image"}, {"collectible-own.png", "own image"},
                                     {"collectible-video.mp4", "shared clip"},
                                     {"collectible-video-own-outro.mp4", "own outro"}})
        ASSERT_TRUE(engine::File::WriteAllText(folder / name, text));
    tools::AddCollectibleMediaRoutes(backend, folder.string());

    struct Case {
        std::shared_ptr<CachedRequest<CachedFileData>> request;
        std::string expected;
    };
    const Case cases[] = {
        {std::make_shared<RequestCollectibleMainImage>("own"), "own image"},
        {std::make_shared<RequestCollectibleMainImage>("other"), "shared image"},
        {std::make_shared<RequestCollectibleOutroVideo>("g1", "own"), "own outro"},
        {std::make_shared<RequestCollectibleIntroVideo>("g1", "own"), "shared clip"},
        {std::make_shared<RequestCollectibleOutroVideo>("g1", "other"), "shared clip"},
    };
    for (const Case& c : cases) {
        std::string path;
        // Ends the wait on an error too, rather than leaving StepUntil to run on without a path.
        bool failed = false;
        c.request->onSuccess += [&](std::shared_ptr<CachedFileData> d) { path = d->localPath; };
        c.request->onError += [&](IWebService*) { failed = true; };
        c.request->Send();
        ASSERT_TRUE(StepUntil([&] { return !path.empty() || failed; }));
        ASSERT_FALSE(failed) << c.expected;
        EXPECT_EQ(engine::File::ReadAllText(path).value_or(""), c.expected);
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace backend::test
