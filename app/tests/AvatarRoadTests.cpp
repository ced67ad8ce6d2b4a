// The player's avatar at start-up: the avatar-check road with a returning player, and a new
// avatar player, whom the game selector sends to the avatar creator.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "app/tests/HostProcess.h"
#include "engine/core/Engine.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/image/ImageCodec.h"
#include "engine/media/MP4FrameReader.h"
#include "engine/render/Texture2D.h"
#include "tools/BackendRoutes.h"
#include "tools/ContentHost.h"
#include "tools/TestBackend.h"

namespace {
namespace fs = std::filesystem;

using apptest::HostRun;
using apptest::PrintedTexts;

const char* kAvatarGameId = "f3d53254-6711-4352-8c83-bdb9ba5f77a2";

class AvatarRoad : public ::testing::Test {
protected:
    tools::TestBackend backend;
    std::string contentHost;
    fs::path dir;

    void SetUp() override {
        dir = fs::temp_directory_path() / ("avatar-road-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override { fs::remove_all(dir); }

    HostRun Host(const std::string& dataFolder, const fs::path& script) {
        tools::AddBackendRoutes(backend, dataFolder);
        contentHost = tools::ServeGameContent(backend);
        return apptest::RunRoad(dir, backend.BaseUrl(), contentHost, script);
    }
};

size_t FirstOfType(const HostRun& run, int type) {
    for (size_t i = 0; i < run.messages.size(); ++i)
        if (run.messages[i].type == type) return i;
    return std::string::npos;
}

}  // namespace

// content/scripts/avatar-check.txt with the standing answers: one avatar load with the player's
// token, the selector ready without spawning a game, the avatar kept in the offline store.
TEST_F(AvatarRoad, AReturningPlayerReachesTheSelectorWithTheAvatarStoredOffline) {
    const fs::path script = apptest::RoadScriptPath("avatar-check.txt");
    HostRun run = Host(tools::DefaultBackendDataFolder(), script);
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;

    const size_t loaded = IndexOf(run, 7, "0"), ready = IndexOf(run, 7, "2");
    ASSERT_NE(loaded, std::string::npos) << run.out;
    ASSERT_NE(ready, std::string::npos) << run.out;
    EXPECT_LT(loaded, ready);
    const size_t spawned = FirstOfType(run, 5);
    EXPECT_TRUE(spawned == std::string::npos || spawned > ready) << run.out;
    std::vector<std::string> texts = PrintedTexts(run);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Avatar Creator"), texts.end()) << run.out;
    // The avatar's picture comes from the loopback backend, once, and nothing warns of it.
    EXPECT_EQ(run.err.find("Error getting Avatar Profile Image: "), std::string::npos) << run.err;
    EXPECT_EQ(backend.Requests("GET", "/files/profiles/loopback_player.png").size(), 1u);

    std::vector<tools::RecordedRequest> loads = backend.Requests("GET", "/users/avatar");
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].query, "display_unlocked=true");
    EXPECT_EQ(loads[0].Header("Authorization"), "Bearer loopback-player");

    auto prefs = nlohmann::json::parse(apptest::ReadText(dir / "data" / "prefs.json"), nullptr, false);
    ASSERT_TRUE(prefs.is_object()) << apptest::ReadText(dir / "data" / "prefs.json");
    ASSERT_TRUE(prefs["string"].contains("OfflineManager"));
    auto store = nlohmann::json::parse(prefs["string"]["OfflineManager"].get<std::string>(), nullptr, false);
    ASSERT_TRUE(store.is_object());
    ASSERT_TRUE(store["_avatars"].contains("player")) << store.dump(2);
    const auto& avatar = store["_avatars"]["player"];
    EXPECT_EQ(avatar["top"]["id"], "top_tee");
    EXPECT_EQ(avatar["hair"]["sub_id"], "hair_short_brown");
}

// A player without a top item is new: the selector spawns the avatar game instead of finishing
// its set-up, and the avatar creator's scene loads behind the host's loading screen.
TEST_F(AvatarRoad, ANewAvatarPlayerIsSentToTheAvatarCreator) {
    std::ofstream(dir / "script.txt") << "until-message 7 0\n"
                                         "call NativeEventManager SetLogin "
                                         "{\"userName\":\"player\",\"authToken\":\"loopback-player\"}\n"
                                         "send-app-data\n"
                                         "until-message 14 2 60\n"
                                         "frames 5\n"
                                         "quit\n";
    HostRun run = Host(tools::BackendScenarioFolder("new-avatar-player"), dir / "script.txt");
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    const size_t spawn = IndexOf(run, 5, kAvatarGameId);
    ASSERT_NE(spawn, std::string::npos) << run.out;
    bool spawnedForTheAvatar = false;
    for (const apptest::HostMessage& m : run.messages)
        if (m.type == 6 && m.payload.value("eventName", nlohmann::json()) == "spawnedGame") {
            const nlohmann::json properties = m.payload.value("properties", nlohmann::json::object());
            spawnedForTheAvatar |= properties.value("gameId", nlohmann::json()) == kAvatarGameId &&
                                   properties.value("path", nlohmann::json()) == "missingAvatar ";
        }
    EXPECT_TRUE(spawnedForTheAvatar) << run.out;
    // The selector never finishes its set-up; the one ready message is the app's answer to the
    // selector's state being left at once for the creator.
    const size_t ready = IndexOf(run, 7, "2");
    EXPECT_TRUE(ready == std::string::npos || (ready > spawn && IndexOf(run, 7, "2", ready + 1) == std::string::npos))
        << run.out;
    // The selector's check, then the creator's own load of the record.
    EXPECT_EQ(backend.Requests("GET", "/users/avatar").size(), 2u);
    // The creator's scene finishes loading behind the host's loading screen.
    ASSERT_NE(IndexOf(run, 14, "1"), std::string::npos) << run.out;
    const size_t loaded = IndexOf(run, 14, "2");
    EXPECT_NE(loaded, std::string::npos) << run.out;
    EXPECT_GT(loaded, spawn) << run.out;
    // The record's parts are in before its check, and the random outfit's before it is put on: no
    // part goes on without its assets, and no error reaches the loading screen.
    EXPECT_EQ(IndexOf(run, 14, "3"), std::string::npos) << run.out;
    for (const char* line : {"Something's wrong here", "Could not find part with Id", "WHAT"})
        EXPECT_EQ(run.err.find(line), std::string::npos) << line;
}

// content/scripts/avatar-creator-screen.txt: the creator's screen in its tests-only scene, built
// on the "AvatarParts" catalogue for the returning player who wears top_tee.
TEST_F(AvatarRoad, TheCreatorScreenShowsTheSavedAvatarAndItsStrips) {
    const fs::path script = apptest::RoadScriptPath("avatar-creator-screen.txt");
    HostRun run = Host(tools::DefaultBackendDataFolder(), script);
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;

    // The category names in English, the worn top first and selected, then the tapped hair tile.
    const std::vector<std::string> texts = PrintedTexts(run);
    auto at = [&](const std::string& text) {
        return static_cast<size_t>(std::find(texts.begin(), texts.end(), text) - texts.begin());
    };
    size_t previous = 0;
    for (const char* name : {"body", "eyes", "eyebrows", "hair", "face", "costumes", "outfits", "tops", "bottoms",
                             "shoes", "accessories"}) {
        ASSERT_LT(at(name), texts.size()) << name << run.out;
        EXPECT_GE(at(name), previous) << name;
        previous = at(name);
    }
    ASSERT_LT(at("first top_tee, selected top_tee"), texts.size()) << run.out;
    ASSERT_LT(at("first hair_short, selected hair_bun"), texts.size()) << run.out;
    EXPECT_LT(at("first top_tee, selected top_tee"), at("first hair_short, selected hair_bun"));
    // The screens send no host message: the last one is the selector's.
    const size_t ready = IndexOf(run, 4, "2");
    ASSERT_NE(ready, std::string::npos) << run.out;
    EXPECT_EQ(ready + 1, run.messages.size()) << run.out;

    std::vector<tools::RecordedRequest> loads = backend.Requests("GET", "/users/avatar");
    ASSERT_FALSE(loads.empty());
    for (const auto& load : loads) EXPECT_EQ(load.Header("Authorization"), "Bearer loopback-player");
    // The catalog first; the worn parts' bundles before any other part's.
    const std::vector<std::string> worn = {"top_tee", "bottom_jeans", "eyes_round", "brows_soft", "hair_short",
                                           "shoes_sneaker", "body_range"};
    const std::string settings = "/content/bundles/avatar-settings/";
    bool catalog = false, other = false;
    size_t wornFetched = 0;
    for (const tools::RecordedRequest& r : backend.Requests()) {
        if (r.path == "/content/catalog.json") catalog = true;
        if (r.path.rfind(settings, 0) != 0) continue;
        EXPECT_TRUE(catalog) << r.path;
        const std::string part = r.path.substr(settings.size(), r.path.size() - settings.size() - 5);
        if (std::find(worn.begin(), worn.end(), part) != worn.end()) {
            EXPECT_FALSE(other) << part << " after another part's bundle";
            ++wornFetched;
        } else {
            other = true;
        }
    }
    EXPECT_EQ(wornFetched, worn.size());
    EXPECT_TRUE(other);
    // Nothing is saved: no avatar write, no avatar folder.
    for (const tools::RecordedRequest& r : backend.Requests())
        EXPECT_FALSE(r.method != "GET" && r.path.find("avatar") != std::string::npos) << r.method << " " << r.path;
    EXPECT_FALSE(fs::exists(dir / "data" / "Avatar"));

    // A PNG of the host's screen.
    std::ifstream png(dir / "avatar-creator-screen.png", std::ios::binary);
    ASSERT_TRUE(png) << run.err;
    std::vector<unsigned char> head(24);
    png.read(reinterpret_cast<char*>(head.data()), 24);
    ASSERT_EQ(png.gcount(), 24);
    EXPECT_EQ(head[1], 'P');
    auto be32 = [&](size_t i) { return (head[i] << 24) | (head[i + 1] << 16) | (head[i + 2] << 8) | head[i + 3]; };
    EXPECT_EQ(be32(16), 1080);
    EXPECT_EQ(be32(20), 1920);
}

namespace {

// The names under a folder, sorted; folders end in "/".
std::vector<std::string> Listing(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string() + (entry.is_directory() ? "/" : ""));
    std::sort(names.begin(), names.end());
    return names;
}

nlohmann::json ReadJson(const fs::path& file) { return nlohmann::json::parse(apptest::ReadText(file), nullptr, false); }

// The avatar's skin tone, lit or in shade, through a lossy copy too.
bool IsSkin(int r, int g, int b) { return r > 150 && r > g + 15 && g > b + 10 && g > 100 && b > 70; }

// A PNG the road wrote, or null.
std::shared_ptr<engine::Texture2D> ReadPng(const fs::path& file) {
    const std::string bytes = apptest::ReadText(file);
    return engine::DecodePng(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

// The share of a picture's pixels in skin tone.
double SkinShare(const engine::Texture2D& picture) {
    const std::vector<engine::Color32> pixels = picture.GetPixels32();
    size_t skin = 0;
    for (const engine::Color32& p : pixels) skin += IsSkin(p.r, p.g, p.b);
    return pixels.empty() ? 0 : static_cast<double>(skin) / static_cast<double>(pixels.size());
}

// Pixels that differ between the same rectangle (x, y from the bottom-left, w x h) of two pictures.
int Differing(const engine::Texture2D& a, int ax, int ay, const engine::Texture2D& b, int bx, int by, int w, int h) {
    int differing = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const engine::Color32 p = a.GetPixel32(ax + x, ay + y), q = b.GetPixel32(bx + x, by + y);
            differing += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 30;
        }
    return differing;
}

}  // namespace

// content/scripts/avatar-creator.txt: a new player taps through the creator, shares, and records a
// clip. The layer sends no avatar request (the host uploads what it is handed) and leaves the
// avatar's files and the clip's two copies in the data folder.
TEST_F(AvatarRoad, ANewPlayerCreatesSharesAndRecordsTheirAvatar) {
    const fs::path script = apptest::RoadScriptPath("avatar-creator.txt");
    HostRun run = Host(tools::BackendScenarioFolder("new-avatar-player"), script);
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;

    const size_t saved = IndexOf(run, 9, "7");
    ASSERT_NE(saved, std::string::npos) << run.out;
    EXPECT_EQ(run.messages[saved].payload.value("isAvatarNew", ""), "True");
    EXPECT_EQ(run.messages[saved].payload.value("hasAvatarChanged", ""), "True");
    // One button report per tap, each a frame after it, in the order of the taps.
    std::vector<std::string> buttons;
    for (const nlohmann::json& report : apptest::Events(run, "selectedAvatarButton")) buttons.push_back(report.value("button", ""));
    EXPECT_EQ(buttons, (std::vector<std::string>{"selectCategory", "selectPart", "selectPart", "next", "previewDone",
                                                 "previewShare"}));
    // The creator tutorial's seven pages, then the record tutorial's two.
    std::vector<std::string> pages;
    for (const nlohmann::json& page : apptest::Events(run, "spentTimeInAvatarTutorial"))
        pages.push_back(page.value("screen", "") + " " + page.value("PageIndex", ""));
    EXPECT_EQ(pages, (std::vector<std::string>{"creator 0/6", "creator 1/6", "creator 2/6", "creator 3/6", "creator 4/6",
                                               "creator 5/6", "creator 6/6", "record 0/3", "record 1/3"}));
    EXPECT_EQ(apptest::Events(run, "createdVideo").size(), 1u);
    const size_t record = IndexOf(run, 1, "5");
    ASSERT_NE(record, std::string::npos) << run.out;
    const nlohmann::json& handed = run.messages[record].payload;
    EXPECT_EQ(handed.value("gameId", ""), kAvatarGameId);
    EXPECT_EQ(handed.value("isTandemo", true), false);
    EXPECT_EQ(handed.value("tandemoRect", nlohmann::json()), nlohmann::json::array({0, 0, 0, 0}));
    EXPECT_GT(record, saved);

    // The host uploads what it is handed: no avatar request from the layer.
    for (const tools::RecordedRequest& r : backend.Requests()) {
        EXPECT_FALSE(r.method == "PUT" && (r.path == "/users/avatar" || r.path == "/users/avatar-options")) << r.path;
        EXPECT_FALSE(r.method == "POST" && r.path.rfind("/avatar-stickers", 0) == 0) << r.path;
    }

    const fs::path avatar = dir / "data" / "Avatar";
    ASSERT_TRUE(fs::is_directory(avatar));
    EXPECT_EQ(Listing(avatar), (std::vector<std::string>{"AvatarData.json", "AvatarStickers.zip", "AvatarStickers/",
                                                         "AvatarStickersData.json", "ProfileImage.png"}));
    const nlohmann::json data = ReadJson(avatar / "AvatarData.json");
    ASSERT_TRUE(data.is_object());
    const std::string top = data["top"].value("id", "");
    EXPECT_TRUE(fs::exists(fs::path(std::getenv("GAMELAYER_SOURCE_DIR")) / "tools/content-data/bundles/avatar-parts" /
                           (top + ".json")))
        << top;
    const nlohmann::json stickers = ReadJson(avatar / "AvatarStickersData.json");
    ASSERT_TRUE(stickers.is_object());
    ASSERT_EQ(stickers["sticker_packs"].size(), 1u);
    const nlohmann::json& pack = stickers["sticker_packs"][0];
    EXPECT_EQ(pack.value("identifier", "").size(), 36u);
    ASSERT_FALSE(pack["stickers"].empty());
    for (const nlohmann::json& sticker : pack["stickers"]) {
        const std::string file = sticker.value("image_file", "");
        EXPECT_TRUE(fs::exists(avatar / "AvatarStickers" / file)) << file;
        EXPECT_NE(file, pack.value("tray_image_file", "")) << file;
    }
    // The archive's entries are bare names.
    std::ifstream zip(avatar / "AvatarStickers.zip", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(zip)), std::istreambuf_iterator<char>());
    size_t entries = 0;
    for (size_t at = bytes.find("PK\x01\x02"); at != std::string::npos && at + 46 <= bytes.size();
         at = bytes.find("PK\x01\x02", at + 4)) {
        const size_t length = static_cast<unsigned char>(bytes[at + 28]) | (static_cast<unsigned char>(bytes[at + 29]) << 8);
        const std::string name = bytes.substr(at + 46, length);
        EXPECT_EQ(name.find('/'), std::string::npos) << name;
        ++entries;
    }
    EXPECT_EQ(entries, pack["stickers"].size() + 1);

    // The avatar is drawn, and each hair tapped shows on it and on its tile: between the two
    // screenshots the head differs, and the two hair tiles' pictures differ from each other.
    {
        engine::Engine e(engine::test::QuietOptions());
        const auto bun = ReadPng(dir / "build" / "screens" / "avatar-creator-hair-bun.png");
        const auto cut = ReadPng(dir / "build" / "screens" / "avatar-creator-hair-short.png");
        ASSERT_TRUE(bun && cut) << run.err;
        EXPECT_GT(SkinShare(*bun), 0.01);
        EXPECT_GT(SkinShare(*cut), 0.01);
        // The head, above the creator's panels: 280 x 320 pixels.
        EXPECT_GT(Differing(*bun, 400, 1140, *cut, 400, 1140, 280, 320), 2000);
        // Inside the first two tiles of the parts' strip, away from the selection's frame.
        EXPECT_GT(Differing(*cut, 120, 130, *cut, 368, 130, 160, 160), 50);
        // Each sticker shows the avatar before its record's background (a yellow picture).
        for (const auto& entry : fs::directory_iterator(dir / "data" / "Avatar" / "AvatarStickers")) {
            if (entry.path().extension() != ".png" || entry.path().filename() == "TrayIcon.png") continue;
            const auto sticker = ReadPng(entry.path());
            ASSERT_TRUE(sticker) << entry.path();
            EXPECT_GT(SkinShare(*sticker), 0.005) << entry.path();
            size_t yellow = 0;
            const std::vector<engine::Color32> pixels = sticker->GetPixels32();
            for (const engine::Color32& p : pixels) yellow += p.r > 230 && p.g > 200 && p.b < 110;
            EXPECT_GT(yellow, pixels.size() / 10) << entry.path();
        }
    }

    // The clip's two copies; the recorder's own file is gone.
    const fs::path files = dir / "data";
    EXPECT_TRUE(fs::exists(files / "Recording_Final.mp4"));
    EXPECT_TRUE(fs::exists(files / "Recording_Game.mp4"));
    EXPECT_FALSE(fs::exists(files / "Recording_Avatar.mp4"));
    // The recorder's frame: 720 wide, the 1080 x 1920 screen's height scaled to it; one clip of
    // the record button's 2 s countdown at 30 fps.
    engine::MP4FrameReader clip((files / "Recording_Final.mp4").string());
    ASSERT_TRUE(clip.IsOpen());
    EXPECT_EQ(clip.FrameSize(), engine::Vector2Int(720, 1280));
    int frames = 0, showingTheAvatar = 0;
    auto window = clip.ReadFrames();
    for (auto it = window.begin(); it != window.end(); ++it) {
        ++frames;
        const std::vector<uint8_t>& rgba = window.Pixels();
        size_t skin = 0;
        for (size_t i = 0; i + 3 < rgba.size(); i += 4) skin += IsSkin(rgba[i], rgba[i + 1], rgba[i + 2]);
        showingTheAvatar += skin * 4 > rgba.size() / 200;
    }
    EXPECT_GT(frames, 30);
    // The avatar is in the recorded picture.
    EXPECT_GT(showingTheAvatar, frames / 2);
    EXPECT_GE(clip.Duration(), 1.9);
}

// content/scripts/avatar-creator-returning.txt: the returning player changes the hair and saves
// without sharing; the avatar is not new but has changed, and the scene goes back to the selector.
TEST_F(AvatarRoad, AReturningPlayerWhoChangesTheHairSavesAChangedAvatar) {
    const fs::path script = apptest::RoadScriptPath("avatar-creator-returning.txt");
    HostRun run = Host(tools::DefaultBackendDataFolder(), script);
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    const size_t saved = IndexOf(run, 9, "7");
    ASSERT_NE(saved, std::string::npos) << run.out;
    EXPECT_EQ(run.messages[saved].payload.value("isAvatarNew", ""), "False");
    EXPECT_EQ(run.messages[saved].payload.value("hasAvatarChanged", ""), "True");
    EXPECT_NE(IndexOf(run, 7, "2", saved), std::string::npos) << run.out;
    EXPECT_EQ(IndexOf(run, 1, "5"), std::string::npos);
    const nlohmann::json data = ReadJson(dir / "data" / "Avatar" / "AvatarData.json");
    ASSERT_TRUE(data.is_object());
    EXPECT_EQ(data["hair"].value("id", ""), "hair_none");
    EXPECT_EQ(data["top"].value("id", ""), "top_tee");
    for (const tools::RecordedRequest& r : backend.Requests())
        EXPECT_FALSE(r.method != "GET" && r.path.find("avatar") != std::string::npos) << r.method << " " << r.path;
}

namespace {

// A returning player opened on the creator by the host, past its tutorial, then `edits`, then the
// preview's "later": the save without sharing.
std::string ReturningCreatorScript(const std::string& edits) {
    const std::string creator = "AvatarCreatorCanvas/AvatarCreatorUI/";
    return "until-message 7 0\n"
           "call NativeEventManager SetLogin {\"userName\":\"player\",\"authToken\":\"loopback-player\"}\n"
           "send-app-data\n"
           "until-message 7 2 60\n"
           "call NativeEventManager NavigateTo {\"command\":\"AvatarGame\",\"avatarScreen\":\"AvatarCreator\"}\n"
           "until-message 14 2 60\n"
           "call NativeEventManager LoadingGameFinished PopupNext\n"
           "until-tappable AvatarCreatorCanvas/AvatarTutorialUI/ButtonSkip 60\n"
           "tap AvatarCreatorCanvas/AvatarTutorialUI/ButtonSkip\n"
           "until-message 6 spentTimeInAvatarTutorial 10\n" +
           edits + "until-tappable " + creator + "ButtonNext 10\n" + "tap " + creator +
           "ButtonNext\n"
           "until-message 6 selectedAvatarButton 10 button=next\n"
           "until-tappable AvatarCreatorCanvas/AvatarPreviewUI/ButtonDone 10\n"
           "tap AvatarCreatorCanvas/AvatarPreviewUI/ButtonDone\n"
           "until-message 6 selectedAvatarButton 10 button=previewDone\n"
           "until-tappable AvatarCreatorCanvas/AvatarPreviewUI/AvatarMessageBoxUI/Box/ButtonCancel 10\n"
           "tap AvatarCreatorCanvas/AvatarPreviewUI/AvatarMessageBoxUI/Box/ButtonCancel\n"
           "until-message 9 7 60\n"
           "until-message 7 2 60\n"
           "quit\n";
}

const std::string kRandom = "tap AvatarCreatorCanvas/AvatarCreatorUI/SideButtons/ButtonRandom\n"
                            "until-message 6 selectedAvatarButton 30 button=random\n";

// The catalogue's full presets, the outfits a random draw puts on.
std::vector<nlohmann::json> FullPresets() {
    const nlohmann::json catalogue = nlohmann::json::parse(
        apptest::ReadText(fs::path(std::getenv("GAMELAYER_SOURCE_DIR")) /
                          "tools/content-data/bundles/avatar-data/AvatarCollection.json"),
        nullptr, false);
    std::vector<nlohmann::json> presets;
    for (const nlohmann::json& preset : catalogue.value("fullPresets", nlohmann::json::array())) presets.push_back(preset);
    return presets;
}

}  // namespace

// The random button right after the creator shows, while the parts the player does not wear are
// still downloading (the content host answers for them only after a few seconds): each drawn
// outfit goes on once its parts are in, whole, and that is what the save writes.
TEST_F(AvatarRoad, ARandomOutfitGoesOnOnceItsPartsAreInAndIsWhatTheSaveWrites) {
    std::ofstream(dir / "script.txt") << ReturningCreatorScript(kRandom + kRandom + kRandom + kRandom);
    tools::AddBackendRoutes(backend, tools::DefaultBackendDataFolder());
    contentHost = tools::ServeGameContent(backend);
    // Every part of the sporty and party outfits that the player does not wear.
    backend.SetFault("GET",
                     "^/content/bundles/avatar-settings/(top_hoodie|bottom_shorts|outfit_overall|eyes_almond|"
                     "eyewear_shades|hair_bun|shoes_boot|hat_party|face_freckles)\\.json",
                     tools::Fault::Delay(1.5));
    HostRun run = apptest::RunRoad(dir, backend.BaseUrl(), contentHost, dir / "script.txt");
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    for (const char* line : {"Something's wrong here", "Could not find part with Id", "WHAT"})
        EXPECT_EQ(run.err.find(line), std::string::npos) << line;
    const size_t saved = IndexOf(run, 9, "7");
    ASSERT_NE(saved, std::string::npos) << run.out;
    const nlohmann::json data = ReadJson(dir / "data" / "Avatar" / "AvatarData.json");
    ASSERT_TRUE(data.is_object()) << run.messages[saved].payload.dump();
    // The saved top, hair and shoes (every outfit has all three) are those of one drawn outfit; an
    // outfit part is saved as the top.
    auto item = [](const nlohmann::json& record, const char* key) {
        const nlohmann::json& value = record.contains(key) ? record[key] : nlohmann::json();
        if (!value.is_object()) return std::string();
        return value.value("id", "") + "/" + (value["sub_id"].is_string() ? value["sub_id"].get<std::string>() : "");
    };
    auto topId = [](const nlohmann::json& record) {
        const nlohmann::json& value = record.contains("top") ? record["top"] : nlohmann::json();
        return value.is_object() ? value.value("id", "") : std::string();
    };
    const std::string worn = topId(data) + " " + item(data, "hair") + " " + item(data, "shoes");
    std::vector<std::string> outfits;
    for (const nlohmann::json& preset : FullPresets()) {
        auto reference = [&](const char* key) {
            const nlohmann::json& value = preset.contains(key) ? preset[key] : nlohmann::json();
            return value.is_object() ? value.value("id", "") + "/" + value.value("subId", "") : std::string();
        };
        outfits.push_back(topId(preset) + " " + reference("hair") + " " + reference("shoes"));
    }
    EXPECT_NE(std::find(outfits.begin(), outfits.end(), worn), outfits.end())
        << worn << " is none of " << testing::PrintToString(outfits);
}

// Two random outfits, then undone back to the avatar the player came with: nothing has changed,
// and nothing is written.
TEST_F(AvatarRoad, RandomOutfitsUndoneBackToTheStartLeaveTheAvatarUnchanged) {
    const std::string undo = "tap AvatarCreatorCanvas/AvatarCreatorUI/SideButtons/ButtonUndo\n"
                             "until-message 6 selectedAvatarButton 10 button=undo\n";
    std::ofstream(dir / "script.txt") << ReturningCreatorScript(kRandom + kRandom + undo + undo);
    HostRun run = Host(tools::DefaultBackendDataFolder(), dir / "script.txt");
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    const size_t saved = IndexOf(run, 9, "7");
    ASSERT_NE(saved, std::string::npos) << run.out;
    EXPECT_EQ(run.messages[saved].payload.value("isAvatarNew", ""), "False");
    EXPECT_EQ(run.messages[saved].payload.value("hasAvatarChanged", ""), "False") << run.err;
    EXPECT_FALSE(fs::exists(dir / "data" / "Avatar" / "AvatarData.json"));
}

// The selector's avatar check succeeds; the creator's own load of the record fails. The host's
// loading screen hears one error, the loading failure (not an error caught while loading).
TEST_F(AvatarRoad, AFailedAvatarLoadReachesTheHostAsOneLoadingError) {
    tools::AddBackendRoutes(backend, tools::DefaultBackendDataFolder());
    contentHost = tools::ServeGameContent(backend);
    const std::string avatar =
        apptest::ReadText(fs::path(tools::DefaultBackendDataFolder()) / "avatar.json");
    std::atomic<int> loads{0};
    backend.Route("GET", "/users/avatar", [&](const tools::RecordedRequest&, tools::TestResponse& answer) {
        if (loads++ == 0)
            answer.body = avatar;
        else
            answer.status = 500;
    });
    std::ofstream(dir / "script.txt")
        << "until-message 7 0\n"
           "call NativeEventManager SetLogin {\"userName\":\"player\",\"authToken\":\"loopback-player\"}\n"
           "send-app-data\n"
           "until-message 7 2 60\n"
           "call NativeEventManager NavigateTo {\"command\":\"AvatarGame\",\"avatarScreen\":\"AvatarCreator\"}\n"
           "until-message 14 3 60\n"
           "seconds 1\n"
           "quit\n";
    HostRun run = apptest::RunRoad(dir, backend.BaseUrl(), contentHost, dir / "script.txt");
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    EXPECT_GE(loads.load(), 2);
    std::vector<nlohmann::json> errors;
    for (const apptest::HostMessage& m : run.messages)
        if (m.type == 14 && m.Code() == "3") errors.push_back(m.payload);
    ASSERT_EQ(errors.size(), 1u) << run.out;
    EXPECT_EQ(errors[0].value("ShowGameLayer", true), false) << errors[0].dump();
}
