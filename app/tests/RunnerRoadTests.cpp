// The runner core's road (content/scripts/runner-core.txt) against the loopback backend: one
// guided run of the tests-only scene "DashvaleTest" and, with the same data folder, a run
// without guided steps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/tests/HostProcess.h"
#include "tools/BackendRoutes.h"
#include "tools/ContentHost.h"
#include "tools/TestBackend.h"

namespace {
namespace fs = std::filesystem;

using apptest::HostRun;

// This id ties the checks together: hits and the track's time must carry it, the saved tutorial
// key starts with it, and no request outside /content/ may have it in its path.
const std::string kRunnerId = "7deec36f-b826-40e7-a258-45e3171987d8";

class RunnerRoad : public ::testing::Test {
protected:
    // The backend stands for the whole test, so its request record covers each run made so far,
    // not just the latest.
    tools::TestBackend backend;
    std::string contentHost;
    fs::path dir;

    void SetUp() override {
        dir = apptest::FreshTestFolder("runner-road");
        tools::AddBackendRoutes(backend);
        contentHost = tools::ServeGameContent(backend);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Each call passes the same folder, so a second run in one test starts from the preferences
    // the first left under data/.
    HostRun Road() {
        return apptest::RunRoad(dir, backend.BaseUrl(), contentHost, apptest::RoadScriptPath("runner-core.txt"));
    }
};

using apptest::Events;

// The guided steps' texts the run showed.
std::vector<std::string> GuidedSteps(const HostRun& run) {
    std::vector<std::string> out;
    std::istringstream lines(run.out);
    for (std::string text; std::getline(lines, text);) {
        // With exceptions off, a line that is not JSON comes back discarded and is skipped, so
        // plain log output can stand between the JSON lines.
        auto line = nlohmann::json::parse(text, nullptr, false);
        if (line.is_discarded() || !line.contains("path")) continue;
        // Repeats are kept, so the size of the result counts the texts printed and not the
        // distinct ones.
        if (line["path"].get<std::string>().find("TutorialExternalDismissRenderer") != std::string::npos &&
            !line["text"].get<std::string>().empty())
            out.push_back(line["text"].get<std::string>());
    }
    return out;
}

// The run's own part of the output: start, hits, the track's time and the logged summary.
void ExpectOneRun(const HostRun& run) {
    // Prints at most the last 4000 characters of the error output: with 10000 it starts at 6000.
    // The size test keeps the unsigned subtraction from wrapping on shorter output.
    ASSERT_EQ(run.exitCode, 0) << run.err.substr(run.err.size() > 4000 ? run.err.size() - 4000 : 0) << run.out;
    const auto started = Events(run, "tappedButtonInRunner");
    ASSERT_EQ(started.size(), 1u) << run.out;
    EXPECT_EQ(started[0].value("button", ""), "start");
    EXPECT_EQ(started[0].value("screen", ""), "track");
    EXPECT_EQ(started[0].value("themeId", ""), "94feb90f-d06b-4d21-8072-214587506cb6");
    const auto hits = Events(run, "collidedInRunner");
    // Without this the loop below would pass on a run that hit nothing.
    ASSERT_FALSE(hits.empty()) << run.out;
    for (const auto& hit : hits) EXPECT_EQ(hit.value("gameId", ""), kRunnerId);
    // Time events come for other screens too, such as the guided run's "tutorial", so only those
    // for "track" are counted.
    int onTrack = 0;
    for (const auto& spent : Events(run, "spentTimeInGame"))
        if (spent.value("screen", "") == "track") {
            ++onTrack;
            EXPECT_EQ(spent.value("gameId", ""), kRunnerId);
        }
    EXPECT_EQ(onTrack, 1) << run.out;
    EXPECT_NE(run.err.find("DashvaleTest: the run stopped: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(" points, "), std::string::npos);
    EXPECT_NE(run.err.find(" coins"), std::string::npos);
}

}  // namespace

TEST_F(RunnerRoad, AGuidedRunThenARunWithoutSteps) {
    HostRun first = Road();
    ExpectOneRun(first);
    EXPECT_EQ(GuidedSteps(first).size(), 5u) << first.out;
    bool tutorialTime = false;
    for (const auto& spent : Events(first, "spentTimeInGame")) tutorialTime = tutorialTime || spent.value("screen", "") == "tutorial";
    EXPECT_TRUE(tutorialTime) << first.out;

    // The run sends nothing to the backend: past the start-up's requests, only the content host's
    // GETs of the catalog and of the "Dashvale" bundles.
    bool runnerBundle = false;
    // The content host shares this backend, so its requests are recorded here as well and are told
    // apart by their path's prefix.
    for (const tools::RecordedRequest& r : backend.Requests()) {
        if (r.path.rfind("/content/", 0) != 0) {
            EXPECT_TRUE(r.path.rfind("/games/", 0) != 0 && r.path.find("transactions") == std::string::npos &&
                        r.path.find(kRunnerId) == std::string::npos)
                << r.method << " " << r.path;
            continue;
        }
        EXPECT_EQ(r.method, "GET") << r.path;
        const bool catalog = r.path == "/content/catalog.json";
        const bool dashvale = r.path.rfind("/content/bundles/dashvale-", 0) == 0;
        const bool tiles = r.path.rfind("/content/GameTiles/", 0) == 0;  // the selector's tile pictures
        EXPECT_TRUE(catalog || dashvale || tiles) << r.path;
        // The check above would also pass with the catalog alone; this flag proves that the
        // runner's own bundle was fetched.
        runnerBundle = runnerBundle || r.path.rfind("/content/bundles/dashvale-runner/", 0) == 0;
    }
    EXPECT_TRUE(runnerBundle);

    const std::string prefs = apptest::ReadText(dir / "data" / "prefs.json");
    auto saved = nlohmann::json::parse(prefs, nullptr, false);
    ASSERT_TRUE(saved.is_object() && saved.contains("int")) << prefs;
    // The default of 0 makes a missing key fail just like an unfinished tutorial.
    EXPECT_EQ(saved["int"].value(kRunnerId + "_player_dvltutorial_tracksequence", 0), 1) << prefs;

    // The saved 1 is now in the shared data folder, so this run must show no guided steps and
    // report no tutorial time.
    HostRun second = Road();
    ExpectOneRun(second);
    EXPECT_TRUE(GuidedSteps(second).empty()) << second.out;
    for (const auto& spent : Events(second, "spentTimeInGame")) EXPECT_NE(spent.value("screen", ""), "tutorial");
}
