// The chapter arena's road (content/scripts/chapter-arena.txt) against the loopback backend: the
// heroine's line, a demon's attack on her, a demon the player's fireballs killed, and no host
// message or request beyond the start-up's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/testscenes/ChapterArenaScene.h"
#include "app/tests/HostProcess.h"
#include "tools/BackendRoutes.h"
#include "tools/TestBackend.h"

namespace chapterarenaroad {
namespace fs = std::filesystem;

using apptest::HostRun;

class ChapterArenaRoad : public ::testing::Test {
protected:
    tools::TestBackend backend;
    fs::path dir;

    void SetUp() override {
        dir = apptest::FreshTestFolder("chapter-arena-road");
        tools::AddBackendRoutes(backend);
    }
    void TearDown() override { fs::remove_all(dir); }

    HostRun Road() {
        return apptest::RunHost(dir, "--base-url " + backend.BaseUrl() + " --script " +
                                         apptest::RoadScriptPath("chapter-arena.txt").string());
    }
};

// The watched texts' changes whose path contains `part`.
std::vector<std::string> Watched(const HostRun& run, const std::string& part) {
    std::vector<std::string> texts;
    std::istringstream lines(run.out);
    for (std::string text; std::getline(lines, text);) {
        auto line = nlohmann::json::parse(text, nullptr, false);
        if (line.is_discarded() || !line.is_object() || !line.contains("path") || !line["text"].is_string()) continue;
        if (line.value("path", "").find(part) != std::string::npos) texts.push_back(line["text"].get<std::string>());
    }
    return texts;
}

// The host messages printed after the first watched text, when the arena was already open.
std::vector<std::string> MessagesAfterFirstText(const HostRun& run) {
    std::vector<std::string> messages;
    bool arenaOpen = false;
    std::istringstream lines(run.out);
    for (std::string text; std::getline(lines, text);) {
        auto line = nlohmann::json::parse(text, nullptr, false);
        if (line.is_discarded() || !line.is_object()) continue;
        if (line.contains("path")) arenaOpen = true;
        if (arenaOpen && line.contains("message")) messages.push_back(line["message"].dump());
    }
    return messages;
}

bool Contains(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST_F(ChapterArenaRoad, TheHeroineSpeaksADemonHurtsHerAndTheFireballsKillOneWithoutAnyGameRequest) {
    HostRun run = Road();
    ASSERT_EQ(run.exitCode, 0) << run.err.substr(run.err.size() > 4000 ? run.err.size() - 4000 : 0) << run.out;

    EXPECT_TRUE(Contains(Watched(run, "ChapterArena/Nira"), app::testscenes::ChapterArenaScene::Line)) << run.out;
    // The damage popup over the heroine, and the kill popup of a demon the player's shots killed.
    EXPECT_TRUE(Contains(Watched(run, "ChapterArena/Nira/"), "-10")) << run.out;
    EXPECT_TRUE(Contains(Watched(run, "ChapterArena/Demons/"), "+5")) << run.out;
    EXPECT_TRUE(MessagesAfterFirstText(run).empty()) << run.out;

    // Only the start-up's requests: the client version, the player's avatar, nothing of a game.
    size_t versions = 0, avatars = 0;
    for (const tools::RecordedRequest& r : backend.Requests()) {
        versions += r.method == "GET" && r.path.rfind("/client-versions/", 0) == 0;
        if (r.method == "GET" && r.path == "/users/avatar") {
            ++avatars;
            EXPECT_EQ(r.Header("Authorization"), "Bearer loopback-player");
        }
        EXPECT_NE(r.path.rfind("/games/", 0), 0u) << r.path;
        EXPECT_EQ(r.path.find("transaction"), std::string::npos) << r.path;
    }
    EXPECT_EQ(versions, 1u);
    EXPECT_EQ(avatars, 1u);
}

}  // namespace chapterarenaroad
