#pragma once
#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/archive/ZipFolder.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/FolderContentFetcher.h"
#include "engine/content/JsonAssetLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/image/ImageCodec.h"
#include "engine/json/JsonField.h"
#include "engine/render/Texture2D.h"
#include "engine/services/DataPaths.h"
#include "engine/services/FileUtil.h"

namespace engine::content::test {

namespace fs = std::filesystem;

// Steps the engine until `done` holds. The bound only keeps a broken build from hanging; no test
// asserts on how long anything took.
template <class Pred>
bool StepUntil(Engine& e, Pred done, int maxSteps = 20000) {
    for (int i = 0; i < maxSteps; ++i) {
        if (done()) return true;
        e.Step();
        if (i > 20) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return done();
}

template <class T>
bool Finish(Engine& e, const AsyncOperationHandle<T>& h) {
    return StepUntil(e, [&] { return !h.IsValid() || h.IsDone(); });
}

// Data assets as the game layer declares them: a base record and a derived one.
struct DataAsset {
    std::string id;
    std::string name;
    virtual ~DataAsset() = default;
    void SetName(std::string n) { name = std::move(n); }
    static constexpr auto JsonFields() { return std::make_tuple(json::Field("id", &DataAsset::id)); }
};

struct DataCollectible : DataAsset {
    int points = 0;
    std::string templateKey;
    static constexpr auto JsonFields() {
        return json::Fields<DataAsset>(json::Field("points", &DataCollectible::points),
                                       json::Field("template", &DataCollectible::templateKey));
    }
};

// Counts the files asked of a host and passes them on.
class CountingFetcher : public IContentFetcher {
public:
    explicit CountingFetcher(std::shared_ptr<IContentFetcher> inner) : _inner(std::move(inner)) {}
    void Fetch(const std::string& path, Progress progress, Done done) override {
        paths.push_back(path);
        _inner->Fetch(path, std::move(progress), std::move(done));
    }
    std::optional<std::vector<std::string>> ListFiles(const std::string& folder) override {
        return _inner->ListFiles(folder);
    }
    std::string Describe() const override { return _inner->Describe(); }
    std::vector<std::string> paths;

private:
    std::shared_ptr<IContentFetcher> _inner;
};

// A content host folder: a catalog, two zip bundles and two folder bundles.
//   texts.zip   intro.txt, collectible1.json,    (Intro, Collectible1, Chime)
//               chime.wav
//   art/        logo.png                         (Logo as Texture2D, LogoSprite as Sprite)
//   scenes.zip  dashvale.json                    (DashvaleScene)
//   templates/  bird.json (listed in the catalog) (Bird)
inline fs::path MakeHost(Engine& e) {
    const fs::path root = fs::path(e.Paths().TemporaryCachePath()) / "host";
    const fs::path stage = fs::path(e.Paths().TemporaryCachePath()) / "stage";
    fs::create_directories(root / "bundles" / "art");
    fs::create_directories(root / "bundles" / "templates");
    fs::create_directories(stage / "texts");
    fs::create_directories(stage / "scenes");
    File::WriteAllText(stage / "texts" / "intro.txt", "\xEF\xBB\xBFWelcome to Dashvale");
    File::WriteAllText(stage / "texts" / "collectible1.json",
                       R"({"id": "c1", "points": 25, "template": "Bird", "unknown": true})");
    // A 16-bit mono WAV of four samples at 8 kHz.
    const uint8_t wav[] = {'R', 'I', 'F',  'F',  44, 0, 0, 0,    'W',  'A', 'V', 'E',  'f',
                           'm', 't', ' ',  16,   0,  0, 0, 1,    0,    1,   0,   0x40, 0x1F,
                           0,   0,   0x80, 0x3E, 0,  0, 2, 0,    16,   0,   'd', 'a',  't',
                           'a', 8,   0,    0,    0,  0, 0, 0xFF, 0x3F, 0,   0,   0x01, 0xC0};
    File::WriteAllBytes(stage / "texts" / "chime.wav", wav);
    ZipFolder(stage / "texts", root / "bundles" / "texts.zip");
    File::WriteAllText(stage / "scenes" / "dashvale.json", R"({"scene": "DashvaleScene"})");
    ZipFolder(stage / "scenes", root / "bundles" / "scenes.zip");
    Texture2D logo(2, 3);
    logo.SetPixel32(0, 2, Color32(255, 0, 0, 255));  // top left red
    std::vector<uint8_t> png = EncodePng(logo);
    File::WriteAllBytes(root / "bundles" / "art" / "logo.png", png);
    File::WriteAllText(root / "bundles" / "templates" / "bird.json", R"({"template": "Bird"})");
    File::WriteAllText(root / "catalog.json", R"({
      "id": "main",
      "bundles": [
        {"name": "texts", "path": "bundles/texts.zip", "hash": "t1"},
        {"name": "art", "path": "bundles/art", "hash": "a1"},
        {"name": "scenes", "path": "bundles/scenes.zip"},
        {"name": "templates", "path": "bundles/templates", "files": ["bird.json"]}
      ],
      "entries": [
        {"key": "Intro", "labels": ["Texts", "Game1"], "type": "TextAsset", "bundle": "texts", "file": "intro.txt"},
        {"key": "Collectible1", "labels": ["Game1", "Collectibles"], "type": "DataCollectible",
         "bundle": "texts", "file": "collectible1.json", "dependencies": ["art"]},
        {"key": "Chime", "type": "AudioClip", "bundle": "texts", "file": "chime.wav"},
        {"key": "Logo", "labels": ["Game1"], "type": "Texture2D", "bundle": "art", "file": "logo.png"},
        {"key": "LogoSprite", "type": "Sprite", "bundle": "art", "file": "logo.png"},
        {"key": "DashvaleScene", "type": "Scene", "bundle": "scenes", "file": "dashvale.json"},
        {"key": "Bird", "type": "Template", "bundle": "templates", "file": "bird.json"}
      ]
    })");
    return root;
}

// A content system on a folder host, with the test record types registered and every file the
// host is asked for counted.
struct Fixture {
    Engine engine{engine::test::QuietOptions()};
    fs::path host = MakeHost(engine);
    std::shared_ptr<CountingFetcher> fetcher;

    explicit Fixture(bool completeCachedWithinCall = false) {
        RegisterJsonAsset<DataAsset>("DataAsset");
        RegisterJsonAsset<DataCollectible, DataAsset>("DataCollectible");
        Reconfigure(completeCachedWithinCall);
    }
    // A fresh content system (as after a restart) on the same host and device cache.
    void Reconfigure(bool completeCachedWithinCall) {
        fetcher = std::make_shared<CountingFetcher>(std::make_shared<FolderContentFetcher>(host));
        ContentSettings s;
        s.fetcher = fetcher;
        s.completeCachedWithinCall = completeCachedWithinCall;
        Content().Configure(s);
    }
    std::vector<std::string> Errors() { return engine::test::LoggedErrors(engine); }
};

}  // namespace engine::content::test
