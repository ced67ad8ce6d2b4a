// A backend scenario answers with its own files and falls back to the standing answers; any other
// folder answers alone.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "tools/BackendRoutes.h"
#include "tools/ContentHost.h"
#include "tools/TestBackend.h"

namespace {

// One GET on a fresh connection: the status line's code and the body.
std::pair<int, std::string> Get(int port, const std::string& target) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string out;
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0) {
        const std::string request = "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
        send(fd, request.data(), request.size(), MSG_NOSIGNAL);
        char buf[4096];
        for (ssize_t n; (n = recv(fd, buf, sizeof(buf), 0)) > 0;) out.append(buf, static_cast<size_t>(n));
    }
    close(fd);
    const size_t body = out.find("\r\n\r\n");
    const int status = out.size() > 12 ? std::atoi(out.substr(9, 3).c_str()) : 0;
    return {status, body == std::string::npos ? std::string() : out.substr(body + 4)};
}

TEST(BackendScenario, AScenarioOverridesItsFilesAndFallsBackForTheRest) {
    const std::string scenario = tools::BackendScenarioFolder("new-avatar-player");
    EXPECT_EQ(tools::AnswerFolders(scenario).size(), 2u);
    EXPECT_EQ(tools::AnswerFolders(scenario + "/").size(), 2u);
    EXPECT_EQ(tools::AnswerFolders(tools::DefaultBackendDataFolder()).size(), 1u);

    tools::TestBackend backend;
    tools::AddBackendRoutes(backend, scenario);
    auto [avatarStatus, avatar] = Get(backend.Port(), "/users/avatar?display_unlocked=true");
    EXPECT_EQ(avatarStatus, 200);
    auto record = nlohmann::json::parse(avatar, nullptr, false);
    ASSERT_TRUE(record.is_object()) << avatar;
    EXPECT_TRUE(record["top"].is_null());
    EXPECT_EQ(record["bottom"]["id"], "bottom_jeans");
    auto [infoStatus, info] = Get(backend.Port(), "/users/user-info");
    EXPECT_EQ(infoStatus, 200) << info;
}

TEST(BackendScenario, TheChapterGamesNewPlayerOwnsNothingAndTheStandingOneIsReturning) {
    const std::string path = "/games/5f3566f7-d7d2-4714-9402-a5afccb4790e/player-state";
    struct Case {
        std::string folder;
        bool giftBoxTaken;
        bool ownsSpendables;
    };
    for (const Case& c : {Case{tools::BackendScenarioFolder("tumbra-new-player"), false, false},
                          Case{tools::DefaultBackendDataFolder(), true, true}}) {
        SCOPED_TRACE(c.folder);
        tools::TestBackend backend;
        tools::AddBackendRoutes(backend, c.folder);
        auto [status, body] = Get(backend.Port(), path);
        EXPECT_EQ(status, 200);
        auto state = nlohmann::json::parse(body, nullptr, false);
        ASSERT_TRUE(state.is_object()) << body;
        EXPECT_EQ(state["isGiftboxRewarded"], c.giftBoxTaken);
        EXPECT_EQ(state["spendables"].empty(), !c.ownsSpendables);
        EXPECT_EQ(state["experience"]["chapters"].empty(), !c.ownsSpendables);
    }
}

TEST(BackendScenario, AScenariosContentOverridesItsFilesAndFallsBackForTheRest) {
    tools::TestBackend backend;
    tools::ServeGameContent(backend, tools::BackendScenarioFolder("tumbra-content-missing"));
    auto [catalogStatus, catalog] = Get(backend.Port(), "/content/catalog.json");
    EXPECT_EQ(catalogStatus, 200);
    auto record = nlohmann::json::parse(catalog, nullptr, false);
    ASSERT_TRUE(record.is_object()) << catalog;
    for (const auto& bundle : record["bundles"]) EXPECT_NE(bundle["name"], "tumbra-data");
    EXPECT_EQ(Get(backend.Port(), "/content/bundles/tumbra-images/tumbra-banner.png").first, 200);

    tools::TestBackend standing;
    tools::ServeGameContent(standing, tools::DefaultContentDataFolder());
    EXPECT_NE(Get(standing.Port(), "/content/catalog.json").second.find("\"tumbra-data\""), std::string::npos);
}

TEST(BackendScenario, AnyOtherFolderAnswersAloneAndAMissingFileIsAnError) {
    const auto dir = std::filesystem::temp_directory_path() / ("backend-own-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(std::filesystem::path(tools::DefaultBackendDataFolder()) / "avatar.json",
                               dir / "avatar.json", std::filesystem::copy_options::overwrite_existing);
    tools::TestBackend backend;
    tools::AddBackendRoutes(backend, dir.string());
    EXPECT_EQ(Get(backend.Port(), "/users/avatar?display_unlocked=true").first, 200);
    EXPECT_EQ(Get(backend.Port(), "/users/user-info").first, 500);
    std::filesystem::remove_all(dir);
}

TEST(BackendScenario, AnswersWriteTheBackendsOwnAddressForTheBaseMarker) {
    tools::TestBackend backend;
    tools::AddBackendRoutes(backend);
    auto [status, body] = Get(backend.Port(), "/leaderboards/5f3566f7-d7d2-4714-9402-a5afccb4790e/challenge?count=10");
    ASSERT_EQ(status, 200);
    EXPECT_EQ(body.find("{base}"), std::string::npos);
    auto board = nlohmann::json::parse(body);
    const std::string picture = board["challenge"][0]["user"]["profile_url"];
    EXPECT_EQ(picture, backend.BaseUrl() + "/files/profiles/shade_hunter.png");
    EXPECT_EQ(Get(backend.Port(), "/files/profiles/shade_hunter.png").first, 200);
    EXPECT_EQ(tools::WithBaseUrl("{base}/a {base}/b {bas}", "http://h:1"), "http://h:1/a http://h:1/b {bas}");
}

}  // namespace
