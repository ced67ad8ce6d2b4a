/*
 * Drives the texture download manager against a local backend and a real folder on disk, covering
 * sharing, retries, queue order, reloading and clearing. A test registers image answers, asks the
 * manager for handles and steps the engine until the worker is idle, then looks at handle states,
 * ready callbacks and the requests the backend recorded. Answers have to be registered before the
 * engine is stepped, because the worker starts with the first request. While a handle has no image
 * of its own, whether waiting, failed or released, it shows a placeholder shared by all handles,
 * so releasing a handle must leave that placeholder alive.
 */
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "backend/tests/WebTestSupport.h"
#include "backend/textures/DownloadedTextureManager.h"
#include "engine/image/ImageCodec.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/services/DataPaths.h"
#include "engine/services/FileUtil.h"

namespace backend::test {
namespace {

namespace fs = std::filesystem;
using Status = DownloadedTexture::StatusValues;
using Handle = DownloadedTextureManager::Handle;

// Encodes a new texture of the given size, so the size is what tells one image from another. Equal
// sizes have to encode to equal bytes, since a later test compares a file on disk with a second
// call.
std::string Png(int width, int height) {
    std::vector<uint8_t> bytes = engine::EncodePng(*engine::Texture2D::Create(width, height));
    return std::string(bytes.begin(), bytes.end());
}

class DownloadedTextureTest : public WebTest {
protected:
    // The content host is set before the manager exists, and the placeholder before the first
    // request, so every handle has something to show from the start.
    DownloadedTextureTest() {
        DownloadedTextureManager::SetContentHost(DownloadedTextureManager::BuildType::Develop,
                                                 backend.Url("/content"));
        manager = engine::SceneObject::Create("Main")->AddComponent<DownloadedTextureManager>();
        auto placeholderTexture = engine::Texture2D::Create(2, 2);
        placeholder =
            engine::Sprite::Create(placeholderTexture, engine::Rect(0, 0, 2, 2), engine::Vector2(0.5f, 0.5f));
        manager->SetLoadingSprite(placeholder);
    }

    // The default of 4 by 3 differs from the 2 by 2 placeholder, so a width of 4 proves that the
    // downloaded image has arrived.
    void Serve(const std::string& relativeUrl, int width = 4, int height = 3) {
        backend.Respond("GET", "/content/" + relativeUrl,
                        tools::TestResponse{200, Png(width, height), "image/png", {}, nullptr, -1});
    }
    // Counts requests and not images: a retry counts again, and 0 means the image was not asked
    // for over the network.
    size_t Gets(const std::string& relativeUrl) const {
        return backend.Requests("GET", "/content/" + relativeUrl).size();
    }
    // The folder mirrors the relative URL, subfolders included.
    std::string LocalPath(const std::string& relativeUrl) {
        return e.Paths().PersistentDataPath() + "/DownloadedTextures/" + relativeUrl;
    }
    // A callback that notes the path of each handle it is raised with.
    DownloadedTexture::ReadyCallback Note(std::string tag) {
        // Name() gives the last part of the path, so images/shared.png requested with tag "a" is
        // noted as "a:shared.png". The tag is copied into the callback because it has to outlive
        // this call.
        return [this, tag](const Handle& h) { ready.push_back(tag + ":" + h->Name()); };
    }
    // Both halves are needed: the entry being worked on has already left the queue, so an empty
    // queue can still mean a running download.
    bool Idle() const { return !manager->IsProcessingQueue() && manager->DownloadQueue().empty(); }

    DownloadedTextureManager* manager = nullptr;
    std::shared_ptr<engine::Sprite> placeholder;
    // Filled in the order the callbacks run, which lets the tests check the queue order as well.
    std::vector<std::string> ready;
};

}  // namespace

TEST_F(DownloadedTextureTest, WaitingRequestsForOnePathShareOneDownloadAndItsHolders) {
    Serve("images/first.png");
    Serve("images/shared.png");
    Serve("images/dropped.png");
    manager->GetTexture("images/first.png");  // the worker takes this one at once
    // Both requests wait behind first.png, so the second one finds the waiting entry and gets the
    // same handle, which then has two holders.
    Handle a = manager->GetTexture("images/shared.png", std::nullopt, Note("a"));
    Handle b = manager->GetSprite("images/shared.png", std::nullopt, Note("b"));
    Handle dropped = manager->GetSprite("images/dropped.png", std::nullopt, Note("dropped"));
    ASSERT_EQ(a, b);
    EXPECT_EQ(a->GetSprite(), placeholder);
    EXPECT_EQ(a->GetTexture(), placeholder->GetTexture());
    // This was the only holder, so the entry is given up before its download starts: no request is
    // sent and no callback is raised.
    dropped->Release();

    ASSERT_TRUE(StepUntil([&] { return Idle(); }));
    EXPECT_EQ(ready, (std::vector<std::string>{"a:shared.png", "b:shared.png"}));
    EXPECT_EQ(Gets("images/shared.png"), 1u);
    EXPECT_EQ(Gets("images/dropped.png"), 0u);
    EXPECT_EQ(dropped->Status(), Status::Released);
    ASSERT_EQ(a->Status(), Status::Ready);
    // The first requester asked for a texture: no sprite.
    EXPECT_EQ(a->GetSprite(), nullptr);
    // Held here so that the object stays in memory and IsAlive can still be asked after the handle
    // has destroyed the texture.
    std::shared_ptr<engine::Texture2D> texture = a->GetTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 4);
    EXPECT_EQ(texture->Name(), "shared.png");
    EXPECT_FALSE(texture->IsReadable());

    // a and b are the same handle with two holders. The first release leaves one, so the texture
    // stays; the second takes the count to zero, destroys the texture and puts the handle back on
    // the placeholder.
    a->Release();
    EXPECT_TRUE(texture->IsAlive());
    EXPECT_EQ(b->Status(), Status::Ready);
    b->Release();
    EXPECT_FALSE(texture->IsAlive());
    EXPECT_EQ(b->Status(), Status::Released);
    EXPECT_TRUE(placeholder->IsAlive());
    EXPECT_TRUE(placeholder->GetTexture()->IsAlive());
    EXPECT_EQ(b->GetTexture(), placeholder->GetTexture());
}

TEST_F(DownloadedTextureTest, AFailingImageEndsInErrorAfterThreeAttemptsAndTheQueueGoesOn) {
    struct Case {
        const char* relativeUrl;
        size_t attempts;
    };
    // The second path climbs out of the download folder: from DownloadedTextures/images, two steps
    // up lead to the folder above DownloadedTextures. It has to end in an error with no file
    // written there, which is checked after the loop.
    const Case cases[] = {{"images/broken.png", 3}, {"images/../../escape.png", 0}};
    backend.Respond("GET", "/content/images/broken.png",
                    tools::TestResponse{500, "no", "text/plain", {}, nullptr, -1});
    Serve("images/after.png");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.relativeUrl);
        ready.clear();
        double start = e.RealtimeSinceStartup();
        Handle failing = manager->GetSprite(c.relativeUrl, std::nullopt, Note("failing"));
        Handle after = manager->GetSprite("images/after.png", std::nullopt, Note("after"));
        ASSERT_TRUE(StepUntil([&] { return Idle(); }));
        EXPECT_EQ(backend.Requests("GET", "/content/images/broken.png").size(), c.attempts);
        EXPECT_EQ(failing->Status(), Status::Error);
        EXPECT_EQ(failing->GetSprite(), placeholder);
        EXPECT_EQ(failing->GetTexture(), placeholder->GetTexture());
        // A failure raises the callback too, and the next entry follows it, so one bad image does
        // not hold up the queue.
        EXPECT_EQ(ready, (std::vector<std::string>{"failing:" + failing->Name(), "after:after.png"}));
        // Three attempts have two pauses between them, so at least twice the pause must have
        // passed, less a small tolerance for rounding. The guard matters because attempts is
        // unsigned: 0 - 1 would wrap to a huge number.
        if (c.attempts > 1) {
            EXPECT_GE(e.RealtimeSinceStartup() - start,
                      (c.attempts - 1) * DownloadedTextureManager::RetryPauseSeconds - 1e-6);
        }
        // Forgets the recorded requests so that the next case counts from zero; the registered
        // answers stay.
        backend.Clear();
        manager->GetSprite("images/after.png")->Release();  // from the folder now
    }
    EXPECT_FALSE(fs::exists(e.Paths().PersistentDataPath() + "/escape.png"));
}

TEST_F(DownloadedTextureTest, ReprioritizingMovesListedKeysForwardAndKeepsEqualKeysInQueueOrder) {
    for (const char* name : {"busy", "a", "b", "c", "d", "e"}) Serve(std::string("images/") + name + ".png");
    // The worker takes this one at once, which leaves the other five waiting where their order can
    // be changed.
    manager->GetTexture("images/busy.png", std::nullopt, Note("busy"));
    manager->GetTexture("images/a.png", "x", Note("x"));
    manager->GetTexture("images/b.png", "y", Note("y"));
    manager->GetTexture("images/c.png", "x", Note("x"));
    manager->GetTexture("images/d.png", "z", Note("z"));
    manager->GetTexture("images/e.png", std::nullopt, Note("e"));
    // "z" brings d to the front, "missing" matches nothing, "x" brings a and then c in the order
    // they were queued, and the repeated "z" has no further effect. The unlisted b and the keyless
    // e keep their places behind them: d, a, c, b, e.
    manager->ReprioritizeSortKeys({"z", "missing", "x", "z"});

    std::vector<std::string> queued;
    for (const auto& entry : manager->DownloadQueue()) queued.push_back(entry->RelativeUrl());
    EXPECT_EQ(queued, (std::vector<std::string>{"images/d.png", "images/a.png", "images/c.png",
                                                "images/b.png", "images/e.png"}));
    ASSERT_TRUE(StepUntil([&] { return Idle(); }));
    EXPECT_EQ(ready, (std::vector<std::string>{"busy:busy.png", "z:d.png", "x:a.png", "x:c.png", "y:b.png",
                                               "e:e.png"}));
}

TEST_F(DownloadedTextureTest, ADownloadedFileIsReloadedFromTheFolderAndADamagedOneIsFetchedAgain) {
    Serve("images/collectibles/c1.png", 5, 2);
    Handle first = manager->GetSprite("images/collectibles/c1.png");
    ASSERT_TRUE(StepUntil([&] { return Idle(); }));
    ASSERT_EQ(first->Status(), Status::Ready);
    std::string path = LocalPath("images/collectibles/c1.png");
    // The file holds the bytes as they were served, not an image encoded anew.
    EXPECT_EQ(engine::File::ReadAllText(path).value_or(""), Png(5, 2));
    // Written beside the file and renamed: nothing else is left in the folder.
    EXPECT_EQ(engine::File::EnumerateFiles(fs::path(path).parent_path()).size(), 1u);

    struct Case {
        const char* name;
        const char* damage;  // the file's new content, or none
        size_t downloads;
    };
    // The file is not synced when written: a power cut may leave it empty.
    const Case cases[] = {{"intact", nullptr, 1}, {"damaged", "not an image", 2}, {"left empty", "", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only a null pointer leaves the file alone; an empty string is a kind of damage and is
        // written.
        if (c.damage) {
            ASSERT_TRUE(engine::File::WriteAllText(path, c.damage));
        }
        Handle again = manager->GetSprite("images/collectibles/c1.png", std::nullopt, Note("again"));
        // Only waiting requests share a handle. The first one is finished, so this request gets a
        // new handle and has to go back to the file.
        ASSERT_NE(again, first);
        ASSERT_TRUE(StepUntil([&] { return Idle(); }));
        EXPECT_EQ(Gets("images/collectibles/c1.png"), c.downloads);
        ASSERT_EQ(again->Status(), Status::Ready);
        ASSERT_NE(again->GetSprite(), nullptr);
        EXPECT_EQ(again->GetSprite()->GetRect().width, 5);
        EXPECT_EQ(engine::File::ReadAllText(path).value_or(""), Png(5, 2));
    }
    EXPECT_EQ(ready, (std::vector<std::string>{"again:c1.png", "again:c1.png", "again:c1.png"}));

    // Damaged while the host is down: the damaged file is gone all the same.
    ASSERT_TRUE(engine::File::WriteAllText(path, "not an image"));
    // Takes the place of the image answer registered for the same path.
    backend.Respond("GET", "/content/images/collectibles/c1.png",
                    tools::TestResponse{503, "", "text/plain", {}, nullptr, -1});
    Handle failing = manager->GetSprite("images/collectibles/c1.png");
    ASSERT_TRUE(StepUntil([&] { return Idle(); }));
    EXPECT_EQ(failing->Status(), Status::Error);
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(DownloadedTextureTest, TheWorkerStartsAgainAfterItsRoutineWasStopped) {
    Serve("images/a.png");
    Serve("images/b.png");
    manager->GetTexture("images/a.png", std::nullopt, Note("a"));
    // Stops the worker's routine while a.png is still unfinished.
    manager->GetSceneObject()->SetActive(false);
    // The flag must not stay set after the stop, or the manager would take the worker for running
    // and not start it again.
    EXPECT_FALSE(manager->IsProcessingQueue());
    manager->GetSceneObject()->SetActive(true);
    // This request sets the worker going again. The interrupted a.png is not lost and still comes
    // before b.png.
    manager->GetTexture("images/b.png", std::nullopt, Note("b"));
    ASSERT_TRUE(StepUntil([&] { return Idle(); }));
    EXPECT_EQ(ready, (std::vector<std::string>{"a:a.png", "b:b.png"}));
}

TEST_F(DownloadedTextureTest, ClearCacheDeletesTheFolderAndReportsEvenWhenItIsMissing) {
    std::string folder = e.Paths().PersistentDataPath() + "/DownloadedTextures";
    ASSERT_TRUE(engine::File::CreateDirectory(folder + "/images"));
    ASSERT_TRUE(engine::File::WriteAllText(folder + "/images/x.png", "x"));
    // The second pass finds no folder and must report success all the same, hence two lines below.
    for (int i = 0; i < 2; ++i) {
        DownloadedTextureManager::ClearCache();
        EXPECT_FALSE(fs::exists(folder));
    }
    int reported = 0;
    // The log may hold other lines too, so only exact matches that name this folder are counted.
    for (const auto& [type, text] : e.Log().Recent())
        if (text == "DownloadedTexture Cache cleared successfully: " + folder) {
            ++reported;
        }
    EXPECT_EQ(reported, 2);
}

}  // namespace backend::test
