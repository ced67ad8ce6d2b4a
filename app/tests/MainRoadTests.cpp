// gamelayer-host as a user runs it: the real start-up against the loopback backend.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/tests/HostProcess.h"
#include "tools/BackendRoutes.h"
#include "tools/ContentHost.h"
#include "tools/TestBackend.h"

namespace {
namespace fs = std::filesystem;

using apptest::HostRun;

// Starts gamelayer-host with the arguments a user would give and judges it by its exit code,
// messages, output and the backend's record. One loopback backend serves both the API routes and
// the game content.
class MainRoad : public ::testing::Test {
protected:
    tools::TestBackend backend;
    std::string contentHost;
    fs::path dir;

    void SetUp() override {
        tools::AddBackendRoutes(backend);
        // The returned address is what the tests pass as --content-url, so it has to be taken
        // before the host's command line is put together.
        contentHost = tools::ServeGameContent(backend);
        dir = apptest::FreshTestFolder("main-road");
    }
    void TearDown() override { fs::remove_all(dir); }

    HostRun Host(const std::string& arguments) { return apptest::RunHost(dir, arguments); }
    std::string BootScript() const {
        return std::string(std::getenv("GAMELAYER_SOURCE_DIR")) + "/content/scripts/boot.txt";
    }
    fs::path Script(const std::string& text) {
        // The temporary stream closes here, so the text is on disk when the path is handed to the
        // host. A second call in the same test overwrites the first script.
        std::ofstream(dir / "script.txt") << text;
        return dir / "script.txt";
    }
};
}  // namespace

// The README's main command: start-up, the tiles, Tumbra made available offline with its
// progress shown, then played from its tile.
TEST_F(MainRoad, BootScriptShowsTheTilesDownloadsAGameAndPlaysIt) {
    HostRun run = Host("--base-url " + backend.BaseUrl() + " --environment staging --content-url " + contentHost +
                       " --script " + BootScript());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Positions in the host's message list. Both `ar` and `loaded` must come before `ready`, but
    // their order between themselves is left open.
    size_t ar = IndexOf(run, 8, "False"), loaded = IndexOf(run, 7, "0"), ready = IndexOf(run, 7, "2");
    ASSERT_NE(ar, std::string::npos) << run.out;
    ASSERT_NE(loaded, std::string::npos) << run.out;
    ASSERT_NE(ready, std::string::npos) << run.out;
    EXPECT_LT(ar, ready);
    EXPECT_LT(loaded, ready);
    size_t appData = 0;
    for (const auto& r : backend.Requests())
        if (r.path.rfind("/client-versions/", 0) == 0) ++appData;
    EXPECT_EQ(appData, 1u);

    // The tiles' titles in the player's language, the download's progress as it ran, its end.
    std::vector<std::string> titles, progress;
    std::istringstream lines(run.out);
    for (std::string text; std::getline(lines, text);) {
        auto line = nlohmann::json::parse(text, nullptr, false);
        if (line.is_discarded()) continue;
        if (line.contains("texts"))
            for (auto& t : line["texts"])
                if (t["path"].get<std::string>().ends_with("/TextGameTitle")) titles.push_back(t["text"]);
        if (line.contains("path") && line["path"].get<std::string>().ends_with("GameTileOffline_tumbra/PercentageText"))
            progress.push_back(line["text"]);
    }
    // The whole list is compared, so an extra, missing or reordered tile fails as well.
    EXPECT_EQ(titles, (std::vector<std::string>{"Tumbra", "Dashvale", "Avatar Creator", "Game Selector"}));
    // Two entries are the least that can show both a percentage at the start and the final text at
    // the end.
    ASSERT_GE(progress.size(), 2u) << run.out;
    EXPECT_NE(progress.front().find('%'), std::string::npos) << progress.front();
    EXPECT_EQ(progress.back(), "download complete");
    const std::string tumbra = "5f3566f7-d7d2-4714-9402-a5afccb4790e";
    size_t downloaded = std::string::npos, entered = std::string::npos;
    // The loop does not stop at a match, so each index ends up at the last matching message. The
    // properties are read after the event name has matched, because other messages need not carry
    // them.
    for (size_t i = 0; i < run.messages.size(); ++i) {
        const auto& m = run.messages[i];
        if (m.type == 6 && m.payload.value("eventName", "") == "downloadedGame" &&
            m.payload["properties"].value("success", false))
            downloaded = i;
        if (m.type == 4 && m.Code() == "0" && m.payload.value("Value", "") == tumbra) entered = i;
    }
    ASSERT_NE(downloaded, std::string::npos) << run.out;
    ASSERT_NE(entered, std::string::npos) << run.out;
    // The game is entered from its tile after its download has succeeded, not before.
    EXPECT_LT(downloaded, entered);
    // The player's token never shows.
    EXPECT_EQ(run.out.find("loopback-player"), std::string::npos);
    EXPECT_EQ(run.err.find("loopback-player"), std::string::npos);
}

// A bundle file answered with bytes that are not it (the loopback catalog carries no digests):
// Tumbra's offline download is a failed one, which the player is told, and never "completed".
TEST_F(MainRoad, AnOfflineDownloadOfABundleThatDoesNotOpenFails) {
    const std::string chapter = "/content/bundles/tumbra-data/chapter-73ea5d02-acb4-451e-b86b-a8cf83e3a3e3.json";
    // The fault must be in place before the host starts, so that the download meets it.
    backend.SetFault("GET", chapter, tools::Fault::Malformed("<html><body>502 Bad Gateway</body></html>"));
    // The boot road up to the download's message.
    std::string boot = apptest::ReadScript("content/scripts/boot.txt");
    // Cuts the script just before the tap that closes the message, so the message is still up when
    // the added "quit" ends the run.
    boot = boot.substr(0, boot.find("tap GameOfflineMessagePopup/Box/CloseButton")) + "quit\n";
    HostRun run = Host("--base-url " + backend.BaseUrl() + " --content-url " + contentHost + " --script " +
                       Script(boot).string());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Shows that the damaged file was really asked for, since the failure could otherwise have
    // another cause.
    EXPECT_FALSE(backend.Requests("GET", chapter).empty());

    std::vector<nlohmann::json> downloads = apptest::Events(run, "downloadedGame");
    ASSERT_EQ(downloads.size(), 1u) << run.out;
    // The default is true, so an event without a "success" field fails here too.
    EXPECT_FALSE(downloads[0].value("success", true)) << downloads[0].dump();
    const std::vector<std::string> texts = apptest::PrintedTexts(run);
    auto shown = [&](const std::string& part) {
        return std::any_of(texts.begin(), texts.end(),
                           [&](const std::string& t) { return t.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(shown("failed to download")) << run.out;
    EXPECT_FALSE(shown("download completed")) << run.out;
    EXPECT_NE(run.err.find("cannot cache bundle tumbra-data: it does not open: content "
                           "Tumbra/Chapters/73ea5d02-acb4-451e-b86b-a8cf83e3a3e3 could not be read"),
              std::string::npos)
        << run.err;
}

TEST_F(MainRoad, HostArgumentsAreNeverEchoed) {
    const std::string token = "tok-5ecret-91c2";
    // The token travels by several routes: in well-formed JSON, in broken JSON, in a call to a
    // name that is no known target, and as a bare argument. Messages about a bad line are where an
    // argument could easily be repeated, so both output streams are searched.
    fs::path script = Script("call NativeEventManager SetLogin {\"userName\":\"ana\",\"authToken\":\"" + token +
                             "\"}\n"
                             "call NativeEventManager SetLogin {\"authToken\":\"" + token + "\" broken\n"
                             "call Nowhere Method " + token + "\n"
                             "frames 5\n"
                             "call NativeEventManager NavigateTo " + token + "\n"
                             "until-message 99 * 0.01\n");
    HostRun run = Host("--script " + script.string());
    EXPECT_EQ(run.exitCode, 1);  // the last line fails on purpose
    EXPECT_EQ(run.out.find(token), std::string::npos) << run.out;
    EXPECT_EQ(run.err.find(token), std::string::npos) << run.err;
}

// Two exit codes are told apart: 2 for an option refused at the start and 1 for a script that
// fails while running. The second and third runs also lack a base URL, but the 2 shows that the
// option itself was refused.
TEST_F(MainRoad, BadOptionsAndAMissingBaseUrlFail) {
    EXPECT_EQ(Host("--base-url ftp://x --script " + BootScript()).exitCode, 2);
    EXPECT_EQ(Host("--environment Moon --script " + BootScript()).exitCode, 2);
    EXPECT_EQ(Host("--content-url /etc --script " + BootScript()).exitCode, 2);
    fs::path script = Script("send-app-data\n");
    HostRun run = Host("--script " + script.string());
    EXPECT_EQ(run.exitCode, 1);
    // The error has to name the missing option, so the user can tell what to add.
    EXPECT_NE(run.err.find("--base-url"), std::string::npos) << run.err;
}
