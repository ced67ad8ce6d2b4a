#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "core/testing/FakeAppDataManager.h"
#include "core/ui/scenes/SceneStatesController.h"
#include "core/ui/tests/UiTestSupport.h"
#include "engine/core/Log.h"
#include "host/analytics/SpawnedGamePayload.h"
#include "host/platform/PlatformServiceEditor.h"
#include "host/platform/PlatformServiceMessages.h"
#include "selector/loading/MobileSideLoadingGame.h"

using engine::SceneObject;
using nlohmann::json;
using selector::LoadingOutcome;

namespace {

// Keeps every host message it is given.
class RecordingPlatform : public host::PlatformServiceEditor {
public:
    std::vector<json> sent;
    void SendToPlatform(const host::OutgoingHostMessage&, const std::string& text) override {
        sent.push_back(json::parse(text));
    }
};

struct HostLoading : ::testing::Test {
    engine::Engine e{coreuitest::Options()};
    core::FakeAppController controller;
    RecordingPlatform* platform = nullptr;
    core::SceneStatesController* machine = nullptr;
    selector::MobileSideLoadingGame* game = nullptr;

    HostLoading() {
        backend::BackendServices::SetAppController(&controller);
        platform = SceneObject::Create("Platform")->AddComponent<RecordingPlatform>();
        controller.platformService = platform;
        auto* data = SceneObject::Create("AppData")->AddComponent<core::FakeAppDataManager>();
        data->displayNamesById["g1"] = "Dashvale";
        data->SetGameIdSelected("g1");
        controller.appDataManager = data;
        machine = SceneObject::Create("Machine")->AddComponent<core::SceneStatesController>();
        controller.sceneStateController = machine;
        game = SceneObject::Create("LoadingGame")->AddComponent<selector::MobileSideLoadingGame>();
        game->Setup();
    }
    ~HostLoading() override { backend::BackendServices::SetAppController(nullptr); }

    // The loading-game messages, as "code:progress" (progress only for "1") or "code:text".
    std::vector<std::string> LoadingMessages() const {
        std::vector<std::string> out;
        for (const json& m : platform->sent) {
            if (m.value("SwiftMessageType", -1) != 14) continue;
            const json& p = m["Payload"];
            const std::string code = p["Message"];
            if (code == "1")
                out.push_back("1:" + std::to_string(p["Progress"].get<int>()));
            else if (code == "3")
                out.push_back("3:" + p["DisplayError"].get<std::string>() + (p["ShowGameLayer"].get<bool>() ? ":layer" : ""));
            else
                out.push_back(code + ":" + p["DisplayMessage"].get<std::string>());
        }
        return out;
    }
    std::vector<std::string> Stages() const {
        std::vector<std::string> out;
        for (const json& m : platform->sent) {
            const json& p = m["Payload"];
            if (p.value("eventName", "") == "spawnedGame") out.push_back(p["properties"]["loadStage"]);
        }
        return out;
    }
    void Developer() { platform->ReceiveClientAppData(R"({"environment":"Develop"})"); }
};

}  // namespace

// Progress goes to the host in whole percent, at most once per percent, never as 100; the stages
// follow the reported value; each status message carries the text named after its status.
TEST_F(HostLoading, ReportsTheRunToTheHostAsLoadingGameMessages) {
    struct Case {
        std::vector<float> progress;
        std::vector<std::string> messages;
        std::vector<std::string> stages;
    };
    const Case cases[] = {
        {{0.004f, 0.009f, 0.0101f}, {"1:0", "1:1"}, {}},
        {{0.3f, 0.8f}, {"1:30", "1:80"}, {"sceneLoaded", "gameLoading"}},
        {{0.55f, 0.7f, 0.72f}, {"1:55", "1:70", "1:72"}, {"sceneLoaded"}},
        {{0.68f}, {"1:68"}, {}},
        {{1.0f}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.progress));
        platform->sent.clear();
        game->StartedLoading();
        for (float p : c.progress) game->UpdateProgress(p);
        std::vector<std::string> expected = {"0:" + game->messageDownloading};
        expected.insert(expected.end(), c.messages.begin(), c.messages.end());
        EXPECT_EQ(LoadingMessages(), expected);
        EXPECT_EQ(Stages(), c.stages);
        game->Absent();
    }

    platform->sent.clear();
    game->StartedLoading();
    game->UpdateSceneLoadProgress(1);
    game->UpdateGameLoadProgress(1);
    game->FinishedLoading();
    EXPECT_EQ(LoadingMessages(),
              (std::vector<std::string>{"0:" + game->messageDownloading, "1:50", "1:75",
                                        "2:" + game->messageDownloadComplete}));
    EXPECT_EQ(Stages(), (std::vector<std::string>{"sceneLoaded", "gameLoading", "gameLoaded"}));
    EXPECT_TRUE(game->IsInUse());  // until the host answers

    platform->sent.clear();
    game->StartedLoading();
    game->ErrorLoading();
    EXPECT_EQ(LoadingMessages(), (std::vector<std::string>{"0:" + game->messageDownloading, "1:0",
                                                           "3:" + game->messageDownloadError}));
    const json& payload = platform->sent.back()["Payload"];
    EXPECT_EQ(payload["GameName"], "Dashvale");
}

// The loading stages repeat the path the opening started with: a host navigation stays "mobile".
TEST_F(HostLoading, TheStagesRepeatTheOpeningsPath) {
    using Path = host::SpawnedGamePayload::Values::Path;
    for (const char* path : {Path::Mobile, Path::Tile, Path::MissingAvatar}) {
        SCOPED_TRACE(path);
        platform->sent.clear();
        platform->SendPayloadAnalytic(host::SpawnedGamePayload::SceneLoading("g1", std::nullopt, path));
        game->StartedLoading();
        game->UpdateSceneLoadProgress(1);
        game->UpdateGameLoadProgress(1);
        game->FinishedLoading();
        std::vector<std::string> paths;
        for (const json& m : platform->sent)
            if (m["Payload"].value("eventName", "") == "spawnedGame") paths.push_back(m["Payload"]["properties"]["path"]);
        EXPECT_EQ(paths, std::vector<std::string>(4, path));
        game->Absent();
    }
}

// The host's next ends a completed run as done; after an error, or when the state is left, the
// run ends aborted. Either way the screen goes and `OnLoadingDone` is raised once.
TEST_F(HostLoading, TheHostsAnswersEndTheWait) {
    struct Case {
        const char* name;
        bool failed;
        bool leaveState;
        LoadingOutcome expected;
    };
    const Case cases[] = {{"next after completion", false, false, LoadingOutcome::Done},
                          {"next after an error", true, false, LoadingOutcome::Aborted},
                          {"state left", false, true, LoadingOutcome::Aborted}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int done = 0;
        std::vector<LoadingOutcome> outcomes;
        game->OnLoadingDone = [&done] { ++done; };
        game->StartedLoading();
        game->StartedLoading();  // bound once only
        e.Step();
        ASSERT_TRUE(game->WaitLoadingDone([&](LoadingOutcome o) { outcomes.push_back(o); }));
        if (c.failed)
            game->ErrorLoading();
        else
            game->FinishedLoading();
        if (c.leaveState)
            machine->OnExitStateDone(std::string("Runner"));
        else
            platform->ReceiveLoadingGameFinished("next");
        EXPECT_EQ(outcomes, std::vector<LoadingOutcome>{c.expected});
        EXPECT_EQ(done, 1);
        EXPECT_FALSE(game->IsInUse());
        // Unbound: later answers reach nobody.
        platform->ReceiveLoadingGameFinished("next");
        machine->OnExitStateDone(std::string("Runner"));
        EXPECT_EQ(done, 1);
    }
}

// While the screen is presented, errors logged (on any thread) reach the host once per run, at
// the end of the frame the first was heard in; nothing is forwarded once the screen has gone.
TEST_F(HostLoading, ForwardsLoggedErrorsOncePerRunWhilePresented) {
    Developer();
    game->StartedLoading();
    engine::Debug::LogError("too early");  // not yet presented
    e.Step();
    platform->sent.clear();
    engine::Debug::LogError("boom");
    engine::Debug::LogWarning("just a warning");
    // The host hears the player-facing text, never the log line (it may quote internal addresses).
    engine::Debug::LogError("Web Service Error Type: HttpError URL: http://10.0.0.7/internal");
    EXPECT_TRUE(LoadingMessages().empty()) << "not before the frame's end";
    e.Step();
    const std::string shown = "3:" + game->messageDownloadError + ":layer";
    EXPECT_EQ(LoadingMessages(), (std::vector<std::string>{shown}));
    std::thread([] { engine::Debug::LogException("from a worker"); }).join();
    engine::Debug::LogError("later");
    e.Step(2);
    EXPECT_EQ(LoadingMessages(), (std::vector<std::string>{shown}));

    // A new run reports again; a worker's line counts too.
    game->Absent();
    game->StartedLoading();
    e.Step();
    platform->sent.clear();
    std::thread([] { engine::Debug::LogException("from a worker"); }).join();
    e.Step(2);
    EXPECT_EQ(LoadingMessages(), (std::vector<std::string>{shown}));

    game->Absent();
    game->StartedLoading();
    e.Step();
    platform->sent.clear();
    engine::Debug::LogError("queued");
    game->Absent();
    e.Step();
    engine::Debug::LogError("after");
    e.Step();
    EXPECT_TRUE(LoadingMessages().empty());
}

// A failed load logs on its way to the failure (the web layer, the data manager): the host hears
// the failure once, as the loading failure, however many lines were logged and reports made.
TEST_F(HostLoading, AFailureWithItsLoggedErrorsReachesTheHostOnce) {
    Developer();
    game->StartedLoading();
    e.Step();
    platform->sent.clear();
    engine::Debug::LogError("Web Service Error Type: HttpError");
    engine::Debug::LogError("DoGetUserAvatarError: Error getting user avatar.");
    engine::Debug::LogError("AvatarSceneController: no avatar");
    game->ErrorLoading();
    game->ErrorLoading();
    e.Step(3);
    engine::Debug::LogError("after the failure");
    e.Step(2);
    const std::vector<std::string> messages = LoadingMessages();
    ASSERT_EQ(std::count_if(messages.begin(), messages.end(), [](const std::string& m) { return m.rfind("3:", 0) == 0; }), 1)
        << testing::PrintToString(messages);
    EXPECT_EQ(messages.back(), "3:" + game->messageDownloadError);
}

TEST_F(HostLoading, ForwardsNothingInProduction) {
    game->StartedLoading();
    e.Step();
    platform->sent.clear();
    engine::Debug::LogError("boom");
    EXPECT_TRUE(LoadingMessages().empty());
}
