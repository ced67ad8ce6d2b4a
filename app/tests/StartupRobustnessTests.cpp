// gamelayer-host's start-up when things go wrong: its data found from anywhere, a backend that
// fails the app data, a process killed after pausing.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/tests/HostProcess.h"
#include "tools/BackendRoutes.h"
#include "tools/ContentHost.h"
#include "tools/TestBackend.h"

extern char** environ;

namespace {
namespace fs = std::filesystem;

using apptest::HostRun;

size_t Count(const HostRun& run, int type, const std::string& code) {
    size_t n = 0;
    for (const auto& m : run.messages) n += m.type == type && m.Code() == code;
    return n;
}

// The number of the first output line that passes `test`; npos for none.
template <class Test>
size_t LineOf(const HostRun& run, Test test) {
    std::istringstream lines(run.out);
    size_t number = 0;
    for (std::string text; std::getline(lines, text); ++number) {
        auto line = nlohmann::json::parse(text, nullptr, false);
        if (line.is_object() && test(line)) return number;
    }
    return std::string::npos;
}

// A printed host message of type 7 with the code "2": the game layer is ready.
bool IsReady(const nlohmann::json& line) {
    if (!line.contains("message") || !line["message"].is_object()) return false;
    const nlohmann::json& m = line["message"];
    if (m.value("SwiftMessageType", -1) != 7) return false;
    nlohmann::json payload = m.value("Payload", nlohmann::json::object());
    if (payload.is_string()) payload = nlohmann::json::parse(payload.get<std::string>(), nullptr, false);
    return payload.is_object() && payload.value("Message", "") == "2";
}

// One request per connection: the client never re-sends a dropped request on a fresh connection
// of its own, so each fault meets a known number of requests.
tools::TestBackendOptions OneRequestPerConnection() {
    tools::TestBackendOptions options;
    options.keepAliveMaxCount = 1;
    return options;
}

class Startup : public ::testing::Test {
protected:
    tools::TestBackend backend{OneRequestPerConnection()};
    std::string contentHost;
    fs::path dir;

    void SetUp() override {
        tools::AddBackendRoutes(backend);
        contentHost = tools::ServeGameContent(backend);
        dir = apptest::FreshTestFolder("startup");
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path Script(const std::string& text) {
        std::ofstream(dir / "script.txt") << text;
        return dir / "script.txt";
    }
    HostRun Host(const std::string& script, const std::string& arguments = "") {
        return apptest::RunRoad(dir, backend.BaseUrl(), contentHost, Script(script), arguments);
    }
    std::string AppData(const std::string& version) const {
        return R"({"clientVersion":")" + version + R"(","baseUrl":")" + backend.BaseUrl() +
               R"(","environment":"Develop","locale":"en-US"})";
    }
    std::string Source() const { return std::getenv("GAMELAYER_SOURCE_DIR"); }
    // The preferences file of the data folder, parsed; null when there is none.
    nlohmann::json Prefs() const {
        if (!fs::exists(dir / "data" / "prefs.json")) return nullptr;
        return nlohmann::json::parse(apptest::ReadText(dir / "data" / "prefs.json"), nullptr, false);
    }
    // Waits (a bounded while) until the host's output holds `text`.
    bool OutputShows(const std::string& text) const {
        for (int i = 0; i < 6000; ++i) {
            if (apptest::ReadText(dir / "out").find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
};

const char* kBoot =
    "until-message 7 0\n"
    "send-app-data\n"
    "until-message 7 2 60\n"
    "quit\n";

}  // namespace

// The built-in data is found beside the program whatever the working folder, or where
// --content-dir says; a file the start-up needs that is missing or broken stops it with one error
// that names the file, no ready message and a non-zero end.
TEST_F(Startup, TheDataFolderIsFoundFromAnywhereAndAnIncompleteOneStopsTheStartUp) {
    const fs::path copy = dir / "content";
    fs::create_directories(copy);
    fs::copy(Source() + "/content/data", copy / "data", fs::copy_options::recursive);
    fs::copy(Source() + "/content/localization", copy / "localization", fs::copy_options::recursive);
    fs::create_directory_symlink(Source() + "/content/streaming", copy / "streaming");
    struct Case {
        const char* name;
        std::string contentDir;   // empty: beside the program
        const char* breakFile;    // under the copy's data folder; null: none
        const char* breakWith;    // null: removed
    };
    const Case cases[] = {
        {"beside the program", "", nullptr, nullptr},
        {"--content-dir", copy.string(), nullptr, nullptr},
        {"no games collection", copy.string(), "GamesCollection.json", nullptr},
        {"a broken legacy configuration", copy.string(), "DatabaseManagerConfig.json", "{\"BuildType\":"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.breakFile) {
            fs::remove(copy / "data" / c.breakFile);
            if (c.breakWith) std::ofstream(copy / "data" / c.breakFile) << c.breakWith;
        }
        HostRun run = Host(kBoot, c.contentDir.empty() ? "" : "--content-dir " + c.contentDir);
        if (!c.breakFile) {
            EXPECT_EQ(run.exitCode, 0) << run.err;
            EXPECT_EQ(Count(run, 7, "2"), 1u) << run.out;
            EXPECT_EQ(run.err.find("Could not read file"), std::string::npos) << run.err;
            continue;
        }
        EXPECT_EQ(run.exitCode, 3) << run.err;
        EXPECT_TRUE(run.messages.empty()) << run.out;
        const std::string named = (copy / "data" / c.breakFile).generic_string();
        EXPECT_NE(run.err.find("the game layer did not start: Built-in data"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(named), std::string::npos) << run.err;
        fs::copy_file(Source() + "/content/data/" + c.breakFile, copy / "data" / c.breakFile,
                      fs::copy_options::overwrite_existing);
    }
}

// A failed app-data load (an error answer, a dropped connection, a request that hangs past its
// time-out and its retries) shows the "NoConnection" prompt over the loading screen; its
// confirmation loads again, and once the backend answers the start-up reaches the selector with
// one ready message.
TEST_F(Startup, AFailedAppDataLoadPromptsAndRetriesOnEachConfirmation) {
    struct Case {
        const char* name;
        tools::Fault fault;
        int requests;  // the first load's: an error answer or a drop is final, a time-out is sent 3 more times
    };
    const Case cases[] = {{"status 500", tools::Fault::Status(500), 1},
                          {"dropped connection", tools::Fault::Drop(), 1},
                          {"hang past the time-out", tools::Fault::Hang(), 4}};
    const std::string prompt = "PromptManagerUI/PromptNoConnectionUI";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend.Clear();
        tools::Fault fault = c.fault;
        fault.times = c.requests;
        backend.SetFault("GET", "^/client-versions/.*", fault);
        HostRun run = Host("until-message 7 0\n"
                           "send-app-data\n"
                           "until-shown " + prompt + " 60\n"
                           "texts " + prompt + "\n"
                           "tap " + prompt + "/ButtonOk\n"
                           "until-message 7 2 60\n"
                           "quit\n",
                           "--request-timeout 3");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.out.find("\"no internet connection. please check your connection and try again.\""),
                  std::string::npos)
            << run.out;
        EXPECT_NE(run.out.find("\"try again\""), std::string::npos) << run.out;
        // Nothing was ready before the confirmation: the prompt's texts come before the one ready.
        EXPECT_LT(LineOf(run, [](const nlohmann::json& l) { return l.contains("texts"); }),
                  LineOf(run, [](const nlohmann::json& l) { return IsReady(l); }));
        EXPECT_EQ(Count(run, 7, "2"), 1u);
        size_t loads = 0;
        for (const auto& r : backend.Requests()) loads += r.path.rfind("/client-versions/", 0) == 0;
        EXPECT_EQ(loads, static_cast<size_t>(c.requests) + 1);
    }
}

// A backend that never answers: the player is prompted once the start-up's bound is spent, even
// with retries left (here 2 s attempts within a 5 s bound: two whole attempts and a cut third),
// and the host hears the failed load. No ready message.
TEST_F(Startup, AHangingBackendIsToldToThePlayerAndTheHostWithinTheStartUpBound) {
    backend.SetFault("GET", "^/client-versions/.*", tools::Fault::Hang());
    const std::string prompt = "PromptManagerUI/PromptNoConnectionUI";
    HostRun run = Host("until-message 7 0\n"
                       "send-app-data\n"
                       "until-shown " + prompt + " 60\n"
                       "quit\n",
                       "--request-timeout 2 --startup-limit 5");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Count(run, 0, "AppDataLoadFailed"), 1u) << run.out;
    EXPECT_EQ(Count(run, 7, "2"), 0u);
    size_t loads = 0;
    for (const auto& r : backend.Requests()) loads += r.path.rfind("/client-versions/", 0) == 0;
    EXPECT_EQ(loads, 3u);
}

// The stored app data of a good start survives an answer of nulls: that answer is a failed load
// (the prompt, the host's error message, no ready message), never stored over the good copy.
TEST_F(Startup, AnAllNullAppDataAnswerIsAFailedLoadAndKeepsTheStoredCopy) {
    HostRun first = Host(kBoot);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    auto storedGames = [&] {
        nlohmann::json prefs = Prefs();
        if (!prefs.is_object()) return size_t{0};
        auto store = nlohmann::json::parse(prefs["string"].value("OfflineManager", "null"), nullptr, false);
        if (!store.is_object() || !store["_payloadAppData"].is_object()) return size_t{0};
        return store["_payloadAppData"].value("client_games", nlohmann::json::array()).size();
    };
    const size_t games = storedGames();
    ASSERT_GT(games, 0u);

    backend.SetFault("GET", "^/client-versions/.*", tools::Fault::AllNull());
    const std::string prompt = "PromptManagerUI/PromptNoConnectionUI";
    HostRun run = Host("until-message 7 0\n"
                       "send-app-data\n"
                       "until-shown " + prompt + " 60\n"
                       "quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Count(run, 0, "AppDataLoadFailed"), 1u) << run.out;
    EXPECT_EQ(Count(run, 7, "2"), 0u);
    EXPECT_EQ(storedGames(), games);
}

// What was set before a pause survives a kill: the next start sees the version and clears the
// caches of the old one.
TEST_F(Startup, APreferenceSetBeforeAPauseSurvivesAKill) {
    {
        apptest::BackgroundHost host(dir, "--script " + Script("until-message 7 0\n"
                                                      "call NativeEventManager SendAppData " + AppData("9.9.0") + "\n"
                                                      "frames 2\n"
                                                      "pause\n"
                                                      "texts NativeEventManager\n"
                                                      "until-message 99 * 600\n")
                                                   .string());
        ASSERT_TRUE(host.Started());
        ASSERT_TRUE(OutputShows("\"texts\""));
        host.Kill();
    }
    nlohmann::json prefs = Prefs();
    ASSERT_TRUE(prefs.is_object());
    EXPECT_EQ(prefs["string"]["ClientVersion"], "9.9.0");

    // Started again with a new version: the cache of the old one goes.
    fs::create_directories(dir / "data" / "DownloadedTextures");
    std::ofstream(dir / "data" / "DownloadedTextures" / "old.png") << "old";
    HostRun run = Host("until-message 7 0\n"
                       "call NativeEventManager SendAppData " + AppData("9.9.1") + "\n"
                       "until-message 7 2 60\n"
                       "quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_FALSE(fs::exists(dir / "data" / "DownloadedTextures" / "old.png"));
    EXPECT_EQ(Prefs()["string"]["ClientVersion"], "9.9.1");
}

// Killed at random moments while it keeps changing and saving a preference, the host always leaves
// a preferences file that parses and holds one of the values it set, never a torn one.
TEST_F(Startup, KillsAtRandomMomentsNeverLeaveATornPreferencesFile) {
    std::mt19937 random(20240915);
    std::uniform_int_distribution<int> delayMs(50, 1500);
    std::set<std::string> written;
    for (int run = 0; run < 24; ++run) {
        std::string script = "until-message 7 0\n";
        for (int i = 0; i < 150; ++i) {
            std::string version = std::to_string(run) + "." + std::to_string(i);
            written.insert(version);
            script += "call NativeEventManager SendAppData " + AppData(version) + "\npause\nresume\n";
        }
        script += "until-message 99 * 600\n";
        std::ofstream(dir / ("script-" + std::to_string(run) + ".txt")) << script;
        apptest::BackgroundHost host(dir, "--script " + (dir / ("script-" + std::to_string(run) + ".txt")).string());
        ASSERT_TRUE(host.Started());
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        host.Kill();

        nlohmann::json prefs = Prefs();
        if (prefs.is_null()) continue;  // killed before the first save
        ASSERT_TRUE(prefs.is_object()) << "run " << run << ": " << apptest::ReadText(dir / "data" / "prefs.json");
        const std::string version = prefs["string"].value("ClientVersion", "");
        EXPECT_TRUE(written.count(version)) << "run " << run << ": " << version;
    }
    // Some run got as far as a save.
    EXPECT_TRUE(Prefs().is_object());
}
