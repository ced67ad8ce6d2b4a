// A backend scenario answers with its own files and falls back to the standing answers; any other
// folder answers alone.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "tools/BackendRoutes.h"
#include "tools/ContentHost.h"
#include "tools/TestBackend.h"

namespace {

// One request on a fresh connection: the status line's code and the body.
std::pair<int, std::string> Send(int port, const std::string& method, const std::string& target,
                                 const std::string& body = "") {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string out;
    // A failed connect skips the exchange and leaves the answer empty, so the caller sees status 0
    // and an empty body.
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0) {
        // Connection: close has the server close after its answer, which is what ends the recv
        // loop below; on a kept-alive connection the loop would go on waiting for more bytes.
        std::string request = method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
        if (!body.empty())
            request += "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n";
        request += "\r\n" + body;
        // MSG_NOSIGNAL turns a write to a closed connection into an error return; without it
        // SIGPIPE would end the whole test process.
        send(fd, request.data(), request.size(), MSG_NOSIGNAL);
        char buf[4096];
        for (ssize_t n; (n = recv(fd, buf, sizeof(buf), 0)) > 0;) out.append(buf, static_cast<size_t>(n));
    }
    close(fd);
    const size_t at = out.find("\r\n\r\n");
    // In "HTTP/1.1 200 OK" the code starts at offset 9, just after "HTTP/1.1 ", and is three
    // digits long. An answer of twelve bytes or fewer gives 0, which matches none of the statuses
    // expected below.
    const int status = out.size() > 12 ? std::atoi(out.substr(9, 3).c_str()) : 0;
    return {status, at == std::string::npos ? std::string() : out.substr(at + 4)};
}

std::pair<int, std::string> Get(int port, const std::string& target) { return Send(port, "GET", target); }

TEST(BackendScenario, AScenarioOverridesItsFilesAndFallsBackForTheRest) {
    const std::string scenario = tools::BackendScenarioFolder("new-avatar-player");
    // A scenario yields its own folder and the standing one behind it. gamelayer-backend relies on
    // a size above one to tell a scenario from a plain folder.
    EXPECT_EQ(tools::AnswerFolders(scenario).size(), 2u);
    // A trailing slash on the command line must not hide that the folder is a scenario.
    EXPECT_EQ(tools::AnswerFolders(scenario + "/").size(), 2u);
    EXPECT_EQ(tools::AnswerFolders(tools::DefaultBackendDataFolder()).size(), 1u);

    tools::TestBackend backend;
    tools::AddBackendRoutes(backend, scenario);
    auto [avatarStatus, avatar] = Get(backend.Port(), "/users/avatar?display_unlocked=true");
    EXPECT_EQ(avatarStatus, 200);
    // With exceptions turned off, a body that is not JSON parses to a discarded value, so the
    // check below fails and prints the body instead of the test ending in a throw.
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
    // Both cases ask for the same path, so the difference between the two players can come only
    // from the answer folder.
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
        // One flag drives this check and the next: a player either has both spendables and chapter
        // progress or has neither.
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
    // The standing catalog, checked at the end of this test, does list this bundle, so its absence
    // here shows that the scenario's catalog was the one served.
    for (const auto& bundle : record["bundles"]) EXPECT_NE(bundle["name"], "tumbra-data");
    EXPECT_EQ(Get(backend.Port(), "/content/bundles/tumbra-images/tumbra-banner.png").first, 200);

    tools::TestBackend standing;
    tools::ServeGameContent(standing, tools::DefaultContentDataFolder());
    // The quotes are part of the search, so a longer bundle name that merely starts with
    // tumbra-data does not count.
    EXPECT_NE(Get(standing.Port(), "/content/catalog.json").second.find("\"tumbra-data\""), std::string::npos);
}

TEST(BackendScenario, AnyOtherFolderAnswersAloneAndAMissingFileIsAnError) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // folder.
    const auto dir = std::filesystem::temp_directory_path() / ("backend-own-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The folder gets this one answer and no other, so the avatar route can answer while user-info
    // has nothing to read and no standing answers to fall back on.
    std::filesystem::copy_file(std::filesystem::path(tools::DefaultBackendDataFolder()) / "avatar.json",
                               dir / "avatar.json", std::filesystem::copy_options::overwrite_existing);
    tools::TestBackend backend;
    tools::AddBackendRoutes(backend, dir.string());
    EXPECT_EQ(Get(backend.Port(), "/users/avatar?display_unlocked=true").first, 200);
    // The route exists and its file does not, which is reported as 500; the 404 of an unknown path
    // would point to the wrong cause.
    EXPECT_EQ(Get(backend.Port(), "/users/user-info").first, 500);
    std::filesystem::remove_all(dir);
}

TEST(BackendScenario, AnswersWriteTheBackendsOwnAddressForTheBaseMarker) {
    tools::TestBackend backend;
    // The answer files cannot hold the backend's address, because its port is known only once it
    // runs; they carry a marker that is replaced when answering.
    tools::AddBackendRoutes(backend);
    auto [status, body] = Get(backend.Port(), "/leaderboards/5f3566f7-d7d2-4714-9402-a5afccb4790e/challenge?count=10");
    ASSERT_EQ(status, 200);
    EXPECT_EQ(body.find("{base}"), std::string::npos);
    auto board = nlohmann::json::parse(body);
    const std::string picture = board["challenge"][0]["user"]["profile_url"];
    EXPECT_EQ(picture, backend.BaseUrl() + "/files/profiles/shade_hunter.png");
    // The rewritten address must also lead somewhere: the same backend serves the picture.
    EXPECT_EQ(Get(backend.Port(), "/files/profiles/shade_hunter.png").first, 200);
    // Every complete marker is replaced, not just the first, and the near miss {bas} stays as it
    // is.
    EXPECT_EQ(tools::WithBaseUrl("{base}/a {base}/b {bas}", "http://h:1"), "http://h:1/a http://h:1/b {bas}");
}

TEST(BackendScenario, TheChapterGamesCollectibleTransactionIsComputedFromThePlayersState) {
    using Json = nlohmann::ordered_json;
    const std::string tumbra = "5f3566f7-d7d2-4714-9402-a5afccb4790e";
    const std::string goldenCircle = "09a13c2e-7f84-45aa-8682-6ce2e093d075";
    const std::string fireball = "fda20a7e-4811-4ae5-8cc0-e8bf126c1989";
    const std::string iceball = "0a25c64a-a3ae-4cf9-84ca-7076d5c27121";
    // Two shades (20 each) and a wisp (5): 45 gained.
    const Json kills = {{"tb-shade", {{"killed", "2"}, {"spawned", "4"}}}, {"tb-wisp", {{"killed", "1"}}}};
    struct Case {
        const char* name;
        std::string folder;
        int won;
        int fireballs;  // the balance afterwards
        int iceballs;
        int currentXP;  // GoldenCircle's, after the gain
    };
    // The standing player's chapter goes from 40 to 40 + 45 = 85. Three fireballs are spent out of
    // 5, leaving 2, and a win adds two iceballs to the 2 already there. The new player starts from
    // nothing: experience 0 + 45 = 45, iceballs 0 + 2 = 2, and fireballs stay at 0 although three
    // are reported as spent.
    for (const Case& c : {Case{"a win: the chapter's rewards join", tools::DefaultBackendDataFolder(), 1, 2, 4, 85},
                          Case{"a loss earns no rewards", tools::DefaultBackendDataFolder(), 0, 2, 2, 85},
                          // A chapter the player never played starts at its first level.
                          Case{"a new player", tools::BackendScenarioFolder("tumbra-new-player"), 1, 0, 2, 45}}) {
        SCOPED_TRACE(c.name);
        tools::TestBackend backend;
        tools::AddBackendRoutes(backend, c.folder);
        const Json record = {{"game_id", tumbra},
                             {"collectibles_received", {{goldenCircle, c.won}}},
                             {"spendables_spent", {{fireball, 3}}},
                             {"accomplishments", kills}};
        auto [status, body] = Send(backend.Port(), "POST", "/collectible-transactions", record.dump());
        ASSERT_EQ(status, 200) << body;
        const Json answer = Json::parse(body, nullptr, false);
        ASSERT_TRUE(answer.is_object()) << body;
        EXPECT_EQ(answer["game_id"], tumbra);
        EXPECT_EQ(answer["collectibles_received"], record["collectibles_received"]);
        EXPECT_EQ(answer["spendables_spent"], record["spendables_spent"]);
        // The default of -1 matches no expected balance, so the fireball entry has to be present
        // even when it is 0.
        EXPECT_EQ(answer["spendables"].value(fireball, -1), c.fireballs);
        EXPECT_EQ(answer["spendables"].value(iceball, 0), c.iceballs);
        // A loss must still send the field, as an empty object rather than null.
        EXPECT_EQ(answer["spendables_received"], c.won ? Json({{iceball, 2}}) : Json::object());
        const Json& chapter = answer["experience"]["chapters"][goldenCircle];
        EXPECT_EQ(chapter["relative_current_xp"], c.currentXP);
        // The gain is the same in all three cases: kills count after a loss too, where only the
        // rewards are withheld.
        EXPECT_EQ(chapter["gained"], 45);
        // Neither gain reaches the next level: the standing player has 85 of 200 at level 2, the
        // new one 45 of 100 at level 0.
        EXPECT_EQ(chapter["level"], c.folder == tools::DefaultBackendDataFolder() ? 2 : 0);
        EXPECT_EQ(chapter["relative_next_level_xp"], c.folder == tools::DefaultBackendDataFolder() ? 200 : 100);
    }

    // Any other game keeps its fixture answer.
    tools::TestBackend backend;
    tools::AddBackendRoutes(backend);
    auto [status, body] = Send(backend.Port(), "POST", "/collectible-transactions",
                               R"({"game_id":"a363a154-f468-4ae5-bf6d-0a33389fe307"})");
    EXPECT_EQ(status, 200);
    EXPECT_EQ(Json::parse(body)["id"], "ct-1");
}

// Hostile counts in the player's state or the body stop at the ends of a 32-bit count; the
// answer is still computed (the loopback never aborts on its own arithmetic).
TEST(BackendScenario, TheChapterAnswerSaturatesCountsThatLeaveTheirRange) {
    using Json = nlohmann::ordered_json;
    const std::string tumbra = "5f3566f7-d7d2-4714-9402-a5afccb4790e";
    const std::string goldenCircle = "09a13c2e-7f84-45aa-8682-6ce2e093d075";
    const std::string fireball = "fda20a7e-4811-4ae5-8cc0-e8bf126c1989";
    const std::string iceball = "0a25c64a-a3ae-4cf9-84ca-7076d5c27121";
    const int max = std::numeric_limits<int>::max();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("backend-saturated-" + std::to_string(::getpid()));
    // The copy below has no overwrite option and throws on a file that already exists, so a folder
    // left over from an earlier run has to go first.
    std::filesystem::remove_all(folder);
    // The whole folder is copied because a folder that is no scenario answers alone, and because
    // the edits below must not touch the standing answers in the source tree.
    std::filesystem::copy(tools::DefaultBackendDataFolder(), folder, std::filesystem::copy_options::recursive);
    const std::filesystem::path stateFile = folder / ("player-state-" + tumbra + ".json");
    Json state = Json::parse(std::ifstream(stateFile));
    // Both experience counters start at the top of the range, so a gain of even 1 would overflow a
    // plain int addition.
    state["experience"]["relative_current_xp"] = max;
    state["experience"]["chapters"][goldenCircle]["relative_current_xp"] = max;
    state["spendables"][fireball] = -5;
    state["spendables"][iceball] = max;
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the backend reads it.
    std::ofstream(stateFile) << state.dump();

    tools::TestBackend backend;
    tools::AddBackendRoutes(backend, folder.string());
    // Counts arrive as text, so they can name values that fit no int: 1e12 shades at 20 each are
    // 2e13 experience, and spending -2147483648 means adding 2147483648.
    const Json record = {{"game_id", tumbra},
                         {"collectibles_received", {{goldenCircle, 1}}},
                         {"spendables_spent", {{fireball, "-2147483648"}}},
                         {"accomplishments", {{"tb-shade", {{"killed", "1e12"}}}}}};
    auto [status, body] = Send(backend.Port(), "POST", "/collectible-transactions", record.dump());
    // The answer is already in hand, and removing the folder before the first ASSERT keeps a
    // failing run from leaving it behind.
    std::filesystem::remove_all(folder);
    ASSERT_EQ(status, 200) << body;
    const Json answer = Json::parse(body, nullptr, false);
    ASSERT_TRUE(answer.is_object()) << body;
    EXPECT_EQ(answer["experience"]["gained"], max);
    EXPECT_EQ(answer["experience"]["relative_current_xp"], max);
    EXPECT_EQ(answer["experience"]["chapters"][goldenCircle]["relative_current_xp"], max);
    // The sum is -5 + 2147483648 = 2147483643, which fits and so is not clamped. It has to be
    // worked out in a wider type, since -2147483648 cannot be negated in 32 bits.
    EXPECT_EQ(answer["spendables"][fireball], max - 4);  // -5 less -2147483648
    EXPECT_EQ(answer["spendables"][iceball], max);   // the win's 2 more
}

}  // namespace
