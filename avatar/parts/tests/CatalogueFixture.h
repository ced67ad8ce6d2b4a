#pragma once
// The avatar catalogue on a content host: the loopback host with the games' content, or a folder
// of the test's own.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "avatar/parts/AvatarCollection.h"
#include "avatar/parts/PartRecords.h"
#include "backend/payloads/PayloadAvatar.h"
#include "backend/web/BackendServices.h"
#include "core/assets/AssetBundleService.h"
#include "core/testing/FakeAppController.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/Engine.h"
#include "engine/crypto/Hash.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/json/JsonRecord.h"
#include "tools/BackendRoutes.h"
#include "tools/ContentHost.h"
#include "tools/TestBackend.h"

namespace avatar::test {

struct CatalogueFixture {
    tools::TestBackend backend;  // outlives the engine
    engine::Engine engine{engine::test::QuietOptions()};
    core::FakeAppController app;
    core::AssetBundleService* service = nullptr;
    std::shared_ptr<AvatarCollection> catalogue;

    // host: empty for the loopback content host.
    explicit CatalogueFixture(bool completeCachedWithinCall = false, std::string host = {}) {
        engine::content::ContentSettings settings;
        settings.host = host.empty() ? tools::ServeGameContent(backend) : host;
        settings.completeCachedWithinCall = completeCachedWithinCall;
        engine::content::Content().Configure(settings);
        RegisterAvatarPartRecords();
        service = core::AssetBundleService::InstanceLazy();
        service->Setup();
        app.assetBundleService = service;
        backend::BackendServices::SetAppController(&app);
    }
    ~CatalogueFixture() { backend::BackendServices::SetAppController(nullptr); }

    // The catalogue record the content serves.
    std::shared_ptr<AvatarCollection> LoadCatalogueRecord() {
        auto handle = engine::content::Content().LoadAsset<AvatarCollection>("Avatar/AvatarCollection");
        engine::test::StepUntil(engine, [&] { return handle.IsDone(); });
        catalogue = handle.Result();
        return catalogue;
    }

    // The loopback backend's player avatar.
    static std::shared_ptr<backend::PayloadAvatar> FixtureAvatar() {
        std::ifstream in(std::filesystem::path(tools::DefaultBackendDataFolder()) / "avatar.json");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto avatar = std::make_shared<backend::PayloadAvatar>();
        engine::json::Read(text, *avatar);
        return avatar;
    }

    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Step();
    }
};

// A content folder of the test's own: catalog.json and the named files in one bundle "b". The
// bundle carries its digest, so that it is cached whole and each file is judged where it loads.
inline std::string WriteContentFolder(const std::string& name, const std::string& entries,
                                      const std::vector<std::pair<std::string, std::string>>& files) {
    const auto dir = std::filesystem::temp_directory_path() / ("avatar-content-" + name + "-" +
                                                               std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "b");
    std::string fileList;
    std::map<std::string, std::string> byName;  // the digest takes the files in name order
    for (const auto& [file, text] : files) {
        std::ofstream(dir / "b" / file) << text;
        fileList += (fileList.empty() ? "\"" : ", \"") + file + "\"";
        byName[file] = text;
    }
    std::string bytes;
    for (const auto& [file, text] : byName) bytes += text;
    std::ofstream(dir / "catalog.json") << R"({"id": "t", "bundles": [{"name": "b", "path": "b", "hash": "1", "files": [)"
                                        << fileList << R"(], "sha256": ")" << engine::crypto::Sha256Hex(bytes)
                                        << R"("}], "entries": [)" << entries << "]}";
    return dir.string();
}

}  // namespace avatar::test
