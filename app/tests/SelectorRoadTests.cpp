// gamelayer-host from start-up to a game: the selector's tiles, a tap on one, the game's state.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tools/BackendRoutes.h"
#include "tools/ContentHost.h"
#include "tools/TestBackend.h"

namespace {
namespace fs = std::filesystem;

struct Message {
    int type = -1;
    nlohmann::json payload;
};

struct HostRun {
    int exitCode = -1;
    std::string out, err;
    std::vector<Message> messages;
    bool quitRequested = false;

    // The index of the first message of the type whose payload has these values, at or after
    // `from`; npos for none.
    size_t Find(int type, const std::string& code, const std::string& value = "*", size_t from = 0) const {
        for (size_t i = from; i < messages.size(); ++i) {
            const Message& m = messages[i];
            if (m.type != type || m.payload.value("Message", std::string("\x01")) != code) continue;
            if (value == "*" || m.payload.value("Value", std::string("\x01")) == value) return i;
        }
        return std::string::npos;
    }
};

const char* kTumbraId = "2e537b9e-70af-43f8-b392-2ea5a6463a3c";

std::string Read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class SelectorRoad : public ::testing::Test {
protected:
    tools::TestBackend backend;
    fs::path dir;

    void SetUp() override {
        dir = fs::temp_directory_path() / ("selector-road-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        // The standing answers, with Tumbra's tile first so that it is on the screen unscrolled.
        fs::copy(tools::DefaultBackendDataFolder(), dir / "backend", fs::copy_options::recursive);
        auto appData = nlohmann::json::parse(Read(dir / "backend" / "app-data.json"));
        for (auto& game : appData["client_games"])
            if (game["game"]["id"] == kTumbraId) game["display_index"] = -1;
        std::ofstream(dir / "backend" / "app-data.json") << appData.dump(2);
        tools::AddBackendRoutes(backend, (dir / "backend").string());
        tools::ServeGameContent(backend);
    }
    void TearDown() override { fs::remove_all(dir); }

    HostRun Host(const std::string& script) {
        std::ofstream(dir / "script.txt") << script;
        std::string command = std::string(GAMELAYER_HOST_PATH) + " --data " + (dir / "data").string() +
                              " --base-url " + backend.BaseUrl() + " --script " + (dir / "script.txt").string() +
                              " >" + (dir / "out").string() + " 2>" + (dir / "err").string();
        HostRun run;
        int status = std::system(command.c_str());
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.out = Read(dir / "out");
        run.err = Read(dir / "err");
        std::istringstream lines(run.out);
        for (std::string line; std::getline(lines, line);) {
            auto j = nlohmann::json::parse(line, nullptr, false);
            if (j.is_discarded() || !j.is_object()) continue;
            if (j.value("quitRequested", false)) run.quitRequested = true;
            if (!j.contains("message") || !j["message"].is_object()) continue;
            const auto& m = j["message"];
            Message message;
            message.type = m.value("SwiftMessageType", -1);
            message.payload = m.value("Payload", nlohmann::json::object());
            if (message.payload.is_string())
                message.payload = nlohmann::json::parse(message.payload.get<std::string>(), nullptr, false);
            if (!message.payload.is_object()) message.payload = nlohmann::json::object();
            run.messages.push_back(std::move(message));
        }
        return run;
    }
};

// Up to the ready message, then the selector's own first messages.
const char* kBoot =
    "until-message 7 0\n"
    "send-app-data\n"
    "until-message 7 2 60\n"
    "until-message 4 2 30\n";

}  // namespace

TEST_F(SelectorRoad, TappingATileEntersTheGamesState) {
    HostRun run = Host(std::string(kBoot) +
                   "frames 5\n"
                   "tap GameSelectorSceneController/GameSelectorUI/ScrollView/Viewport/Content/"
                   "GameSelectorGameTileUI_GAMESELECTOR_TUMBRA_TITLE/PlayGameButton\n"
                   "until-message 4 0 60\n"
                   "quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    const size_t entered = run.Find(4, "2", "True");
    const size_t navBar = run.Find(9, "0", "True");
    const size_t chosen = run.Find(4, "2", "False", entered + 1);
    ASSERT_NE(entered, std::string::npos) << run.out;
    ASSERT_NE(navBar, std::string::npos) << run.out;
    ASSERT_NE(chosen, std::string::npos) << run.out;
    const size_t spawn = run.Find(5, kTumbraId, "*", chosen);
    const size_t loaded = run.Find(4, "0", kTumbraId, chosen);
    ASSERT_NE(spawn, std::string::npos) << run.out;
    ASSERT_NE(loaded, std::string::npos) << run.out;
    EXPECT_LT(spawn, loaded);
}

// The device back button with nothing open asks the embedder to quit; the process ends on its own.
TEST_F(SelectorRoad, BackOnTheSelectorIsAQuitRequest) {
    HostRun run = Host(std::string(kBoot) +
                   "frames 5\n"
                   "device back\n"
                   "frames 5\n"
                   "until-message 99 * 5\n");
    EXPECT_TRUE(run.quitRequested) << run.out << run.err;
}
