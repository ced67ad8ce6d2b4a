#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend/web/BackendServices.h"
#include "core/AppConstants.h"
#include "core/app/AppSceneStatesController.h"
#include "core/app/tests/StandInSceneController.h"
#include "content/scenes/GameSelectorScene.h"
#include "core/testing/FakeAppController.h"
#include "core/testing/FakeAppDataManager.h"
#include "core/ISceneController.h"
#include "core/ui/scenes/ITransitionController.h"
#include "core/ui/tests/SceneTestSupport.h"
#include "core/ui/tests/UiTestSupport.h"
#include "engine/core/SceneManager.h"
#include "host/messages/PayloadMessageGameStatus.h"
#include "host/platform/PlatformServiceEditor.h"

using engine::SceneObject;

namespace {

using Status = std::pair<std::string, std::string>;

// Keeps the machine's GameStatus messages (loaded and unloaded) instead of sending them; the
// selector's own offline-mode status ("2") is left out.
class RecordingPlatform : public host::PlatformServiceEditor {
public:
    std::vector<Status> gameStatus;
    void SendHostMessage(const host::OutgoingHostMessage& message) override {
        if (auto* status = dynamic_cast<const host::PayloadMessageGameStatus*>(&message.record))
            if (status->Message != "2") gameStatus.emplace_back(status->Message, status->Value);
    }
};

// "Main" with the app's machine as the build scene makes it, stand-ins of the game scenes, and
// app data that lists the runner and the avatar creator as games.
struct AppSceneStates : ::testing::Test {
    engine::Engine e{coreuitest::Options()};
    core::FakeAppController controller;
    RecordingPlatform* platform = nullptr;
    core::FakeAppDataManager* data = nullptr;
    coreuitest::RecordingLoadingGame* loading = nullptr;
    coreuitest::FakeLoadingUI* ui = nullptr;
    core::AppSceneStatesController* machine = nullptr;
    std::vector<std::string> entered;
    std::vector<std::string> immediate;

    AppSceneStates() {
        e.Scenes().RegisterScene("Main", [](engine::Scene) {});
        e.Scenes().LoadScene("Main");
        content::RegisterGameSelectorScene();
        // The games' scenes live above this target: stand-ins of the same names.
        for (const core::AppConstants::SceneData& game :
             {core::AppConstants::Scenes::Games::Tumbra(), core::AppConstants::Scenes::Games::Dashvale(),
              core::AppConstants::Scenes::AvatarCreator()}) {
            e.Scenes().RegisterScene(game.BuildScene, [game](engine::Scene) {
                SceneObject::Create(game.BuildScene + "SceneController")
                    ->AddComponent<core::test::StandInSceneController>()
                    ->sceneData = game;
            });
        }
        platform = SceneObject::Create("Platform")->AddComponent<RecordingPlatform>();
        controller.platformService = platform;
        backend::BackendServices::SetAppController(&controller);
        data = SceneObject::Create("AppData")->AddComponent<core::FakeAppDataManager>();
        data->gameIdsByCommand = {{"InfiniteRunnerGame", "g-runner"}, {"AvatarGame", "g-avatar"}};
        controller.appDataManager = data;
        ui = coreuitest::MakePanel<coreuitest::FakeLoadingUI>("LoadingUI");
        ui->Setup();
        ui->Hide();
        controller.uiLoading = ui;
        loading = SceneObject::Create("LoadingGame")->AddComponent<coreuitest::RecordingLoadingGame>();
        loading->Setup();
        controller.loadingGame = loading;

        machine = core::AppSceneStatesController::Create();
        controller.sceneStateController = machine;
        controller.appSceneStateController = machine;
        machine->OnEnterStateDone += [this](const std::optional<std::string>& key) { entered.push_back(key.value_or("")); };
        machine->OnExitStateImmediatelyDone += [this](const std::optional<std::string>& key) {
            immediate.push_back(key.value_or(""));
        };
        machine->Setup();
    }
    ~AppSceneStates() override { backend::BackendServices::SetAppController(nullptr); }

    bool StepUntil(const std::function<bool()>& done, int maxFrames = 300) {
        for (int i = 0; i < maxFrames && !done(); ++i) e.Step();
        return done();
    }
    // Goes to the state and waits until it has entered (and its load has ended).
    bool Enter(const std::string& key, bool immediately = false, bool reload = false) {
        const size_t before = entered.size();
        machine->GoTo(key, immediately, reload);
        const bool ok = StepUntil([&] { return entered.size() > before; });
        e.Step(2);
        return ok && entered.back() == key;
    }
    bool CurtainVisible() const { return machine->GetTransitionController()->IsVisible(); }
    std::string CurrentScene() const {
        core::ISceneController* c = machine->GetSceneController();
        return c ? c->GetCurrentSceneData()->BuildScene : "";
    }
};

}  // namespace

// The curtain (with the loading screen running) covers everything from set-up until the default
// state has entered; the selector's scene then takes the loading screen down.
TEST_F(AppSceneStates, StartsInTheGameSelectorBehindTheCurtain) {
    EXPECT_TRUE(CurtainVisible());
    EXPECT_TRUE(ui->IsAnimating());
    EXPECT_FALSE(machine->CurrentKey());

    machine->GoToDefault();
    ASSERT_TRUE(StepUntil([&] { return !entered.empty(); }));
    EXPECT_EQ(entered, std::vector<std::string>{"GameSelector"});
    EXPECT_EQ(CurrentScene(), "GameSelector");
    EXPECT_FALSE(CurtainVisible());
    EXPECT_FALSE(ui->IsVisible());
    EXPECT_FALSE(ui->IsAnimating());
    EXPECT_TRUE(platform->gameStatus.empty());  // the app data lists no game "GameSelector"
}

// A game listed in the app data is reported loaded ("0") and unloaded ("1"); a reload reports
// neither. An immediate exit of the selector is reported with its key.
TEST_F(AppSceneStates, GamesAreReportedLoadedAndUnloadedButNotReloaded) {
    ASSERT_TRUE(Enter("GameSelector"));
    machine->GoTo("InfiniteRunnerGame", true);
    EXPECT_EQ(immediate, std::vector<std::string>{"GameSelector"});
    EXPECT_TRUE(CurtainVisible());
    ASSERT_TRUE(StepUntil([&] { return entered.back() == "InfiniteRunnerGame"; }));
    e.Step(2);
    EXPECT_EQ(CurrentScene(), "Dashvale");
    EXPECT_EQ(loading->calls, std::vector<std::string>{"started"});
    EXPECT_EQ(loading->sceneProgress, std::vector<float>{1});
    EXPECT_EQ(platform->gameStatus, (std::vector<Status>{{"0", "g-runner"}}));

    ASSERT_TRUE(Enter("InfiniteRunnerGame", false, true));
    EXPECT_EQ(platform->gameStatus.size(), 1u);

    ASSERT_TRUE(Enter("GameSelector"));
    EXPECT_EQ(platform->gameStatus, (std::vector<Status>{{"0", "g-runner"}, {"1", "g-runner"}}));
    EXPECT_EQ(entered,
              (std::vector<std::string>{"GameSelector", "InfiniteRunnerGame", "InfiniteRunnerGame", "GameSelector"}));
    EXPECT_EQ(immediate, std::vector<std::string>{"GameSelector"});
    EXPECT_FALSE(e.Scenes().GetSceneByName("Dashvale").IsLoaded());
    EXPECT_TRUE(engine::test::LoggedErrors(e).empty());
}

TEST_F(AppSceneStates, TheAvatarCreatorGivesTheLoadingGameItsTextsAndReturns) {
    ASSERT_TRUE(Enter("GameSelector"));
    ASSERT_TRUE(Enter("AvatarGame"));
    EXPECT_EQ(CurrentScene(), "AvatarCreator");
    const std::pair<const std::string*, const char*> texts[] = {
        {&loading->messageDownloading, "loading zarvees"},
        {&loading->messageDownloadComplete, "zarvees is ready!"},
        {&loading->messageDownloadError, "zarvees download failed..."},
        {&loading->dialogMessageDownloadComplete, "zarvees is ready!"},
        {&loading->dialogMessageDownloadError,
         "oops! error downloading zarvees. please check your connection and try again!"},
    };
    for (const auto& [field, text] : texts) EXPECT_EQ(*field, text);
    ASSERT_TRUE(Enter("GameSelector"));
    EXPECT_EQ(platform->gameStatus, (std::vector<Status>{{"0", "g-avatar"}, {"1", "g-avatar"}}));
}

// Leaving the selector while its scene still loads: its scene comes and goes, unadopted, before
// the next state loads its own.
TEST_F(AppSceneStates, LeavingTheSelectorWhileItLoads) {
    machine->GoToDefault();
    machine->GoTo("Tumbra", true);
    ASSERT_TRUE(StepUntil([&] { return !entered.empty(); }));
    e.Step(2);
    EXPECT_EQ(entered, std::vector<std::string>{"Tumbra"});
    EXPECT_TRUE(immediate.empty());
    EXPECT_EQ(CurrentScene(), "Tumbra");
    EXPECT_FALSE(e.Scenes().GetSceneByName("GameSelector").IsLoaded());
    EXPECT_TRUE(e.Scenes().GetSceneByName("Main").IsLoaded());
}
