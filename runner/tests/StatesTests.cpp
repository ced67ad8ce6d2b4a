// The runner's states around a real run: the exit prompt, one transaction per run, trying again,
// the first run's free tokens and the preview's stand-in answer. The states stand on their own
// machine and scene UI; the run is the code-built runner scene.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "backend/offline/OfflineManager.h"
#include "core/ui/messages/MessageBoxUI.h"
#include "core/ui/prompts/PromptManagerUI.h"
#include "core/ui/spinners/LoadingSpinnerUI.h"
#include "engine/services/DataPaths.h"
#include "engine/services/Prefs.h"
#include "engine/ui/CanvasGroup.h"
#include "runner/data/DashvaleDataManager.h"
#include "runner/states/DashvaleCollectibleLocationState.h"
#include "runner/states/DashvaleCollectibleObject.h"
#include "runner/states/DashvaleFirstTimeState.h"
#include "runner/states/DashvalePreviewState.h"
#include "runner/tests/RunScene.h"
#include "session/data/DataSpendable.h"
#include "session/states/GameStatesController.h"
#include "session/tests/SessionTestSupport.h"
#include "session/tests/play/PlayTestScene.h"

namespace runnertest {
namespace {

using Summary = runner::GameSummaryUIDashvale::GameSummaryParameters;

// Leaves home and the transaction to the test: it counts them.
template <class Base>
class Counted : public Base {
public:
    int transactions = 0;
    int homes = 0;
    using Base::BuildExitToHomepageUIParameters;
    using Base::DoNoExit;
    using Base::DoTryAgainButtonSelected;
    using Base::DoYesExit;
    void Spawn(session::CollectibleObject* object) {
        this->collectibleObject = object;
        this->InstantiateCollectibleDone();
    }

protected:
    void RequestCollectibleTransaction() override { ++transactions; }
    void GoToHomepageState() override { ++homes; }
};

struct StatesFixture : ::testing::Test, RunScene {
    sessiontest::App app;
    runner::DashvaleDataManager* gameData = nullptr;
    session::GameStatesController* machine = nullptr;
    core::LoadingSpinnerUI* spinner = nullptr;
    runner::DashvaleCollectibleObject* theme = nullptr;

    StatesFixture() {
        app.data->SetUserName("alice");
        app.data->SetGameIdSelected("runner-game");
        gameData = engine::SceneObject::Create("GameData")->AddComponent<runner::DashvaleDataManager>();
        gameData->localEnvironments = std::make_shared<session::ListDataEnvironment>();
        gameData->_localEnvironmentsNonAR = std::make_shared<session::ListDataEnvironment>();
        app.data->SetGameDataManager(gameData);

        engine::SceneObject* uiRoot = engine::SceneObject::Create("GameSceneUI");
        auto* ui = uiRoot->AddComponent<session::GameSceneUI>();
        engine::SceneObject* spinnerObject = engine::SceneObject::CreateWith<engine::RectTransform>("Spinner");
        spinnerObject->GetTransform()->SetParent(uiRoot->GetTransform(), false);
        spinnerObject->AddComponent<engine::CanvasGroup>();
        spinner = spinnerObject->AddComponent<core::LoadingSpinnerUI>();
        ui->SetLoadingSpinner(spinner);
        auto* scene = engine::SceneObject::Create("GameScene")->AddComponent<session::test::FakeSceneController>();
        scene->ui = ui;
        machine = engine::SceneObject::Create("Machine")->AddComponent<session::GameStatesController>();
        machine->SetGameSceneController(scene);

        // The theme's object: the collectible object over the scene's controller.
        engine::SceneObject* themeObject = engine::SceneObject::Create("Theme");
        themeObject->SetActive(false);
        theme = themeObject->AddComponent<runner::DashvaleCollectibleObject>();
        theme->_gameController = game;
        themeObject->SetActive(true);
        game->GetTransform()->Parent()->SetParent(themeObject->GetTransform(), false);
        engine.GetPrefs().SetInt("game_user_dvltutorial_tracksequence", 1);
    }

    template <class T>
    T* MakeState(const std::string& name) {
        T* state = engine::SceneObject::Create(name)->AddComponent<T>();
        state->SetStateController(machine);
        return state;
    }
    // The theme spawned: the state starts its controller, the player taps start and the countdown ends.
    template <class T>
    void Play(T* state) {
        state->Spawn(theme);
        ASSERT_EQ(state->GameController(), game);
        engine.Step(1);
        display->OnStartButtonClicked();
        display->OnCountdownFinished();
        ASSERT_TRUE(game->IsPlayerRunning());
    }
    core::MessageBoxUI* MessageBox() const { return app.prompts ? app.prompts->GetMessageBoxUI() : nullptr; }
};

using Location = Counted<runner::DashvaleCollectibleLocationState>;

// The back button's prompt during a run and after it stopped: No carries on, Yes during a run stops
// it (its summary posts the one transaction), Yes after a stop goes home at once.
TEST_F(StatesFixture, TheExitPromptDuringARunAndAfterItStopped) {
    struct Case {
        const char* name;
        bool stoppedFirst;
        bool yes;
        int summaries, transactions, homes;
        bool running;
    };
    std::vector<Summary> summaries;
    game->OnGameStopped += [&](const Summary& s) { summaries.push_back(s); };
    for (const Case& c : std::vector<Case>{{"running, No", false, false, 0, 0, 0, true},
                                           {"running, Yes", false, true, 1, 1, 0, false},
                                           {"stopped, No", true, false, 1, 1, 0, false},
                                           {"stopped, Yes", true, true, 1, 1, 1, false}}) {
        SCOPED_TRACE(c.name);
        auto* state = MakeState<Location>(c.name);
        summaries.clear();
        Play(state);
        if (c.stoppedFirst) game->StopGame(false);
        const int warningsBefore = WarningsContaining(engine, "already stopped");

        state->BuildExitToHomepageUIParameters();
        EXPECT_EQ(Time(), c.stoppedFirst ? 1.0f : 0.0f);  // a stopped run is not paused again
        EXPECT_EQ(game->IsShowingExitModal(), !c.stoppedFirst);
        if (c.yes)
            state->DoYesExit();
        else
            state->DoNoExit();
        engine.Step(2);

        EXPECT_EQ(Time(), 1.0f);
        EXPECT_FALSE(game->IsShowingExitModal());
        EXPECT_EQ(game->IsPlayerRunning(), c.running);
        ASSERT_EQ(static_cast<int>(summaries.size()), c.summaries);
        if (c.summaries > 0) {
            EXPECT_EQ(summaries[0].DidQuitWithBackButton, !c.stoppedFirst);
        }
        EXPECT_EQ(state->transactions, c.transactions);
        EXPECT_EQ(state->homes, c.homes);
        EXPECT_EQ(WarningsContaining(engine, "already stopped"), warningsBefore);  // no second StopGame

        // A second stop of the same run posts nothing more.
        theme->OnGameStopped(Summary{});
        EXPECT_EQ(state->transactions, c.transactions == 0 ? 1 : c.transactions);
        engine::Destroy(state->GetSceneObject());
        engine.Step(1);
    }
}

// The player leaves on the levels-group screen, then tries again: a fresh run of the same theme,
// whose own end posts its own transaction.
TEST_F(StatesFixture, TryingAgainAfterARunStoppedOnTheGroupScreenPlaysAndPostsAgain) {
    data->PlayerStartRunSpeed = 80;
    auto* state = MakeState<Location>("Location");
    Play(state);
    for (int i = 0; i < 2000 && display->Count("groupScreen") == 0; ++i) engine.Step(1);
    ASSERT_EQ(display->Count("groupScreen"), 1);
    state->BuildExitToHomepageUIParameters();
    state->DoYesExit();
    ASSERT_EQ(state->transactions, 1);
    EXPECT_EQ(state->LastGameSummary().LevelReached, 3);
    EXPECT_TRUE(state->LastGameSummary().DidQuitWithBackButton);

    state->DoTryAgainButtonSelected();
    engine.Step(1);
    display->OnStartButtonClicked();
    display->OnCountdownFinished();
    EXPECT_TRUE(game->IsPlayerRunning());
    EXPECT_EQ(game->LevelsCounter, 1);
    EXPECT_EQ(game->MetersRan(), 0);
    EXPECT_EQ(state->transactions, 1);
    game->StopGame(false);
    EXPECT_EQ(state->transactions, 2);
    EXPECT_EQ(state->homes, 0);
}

// --- the first run's free tokens ----------------------------------------------------------------

class FirstTime : public Counted<runner::DashvaleFirstTimeState> {
public:
    int freeTokenRequests = 0;
    bool recordRequests = true;
    using runner::DashvaleFirstTimeState::DoStartGame;

protected:
    void RequestFreeTokensSpendableTransaction() override {
        ++freeTokenRequests;
        if (!recordRequests) runner::DashvaleFirstTimeState::RequestFreeTokensSpendableTransaction();
    }
};

TEST_F(StatesFixture, FreeTokensAreAskedOnlyWhenThePlayerHoldsNoSpendableAboveZero) {
    struct Case {
        engine::OrderedMap<std::string, int> held;
        int requests;
    };
    using Held = engine::OrderedMap<std::string, int>;
    for (const Case& c : std::vector<Case>{{Held{}, 1},
                                           {Held{{"magnet", 0}}, 1},
                                           {Held{{"magnet", 0}, {"boost", -2}}, 1},
                                           {Held{{"magnet", 0}, {"boost", 2}}, 0},
                                           {Held{{"magnet", 5}}, 0}}) {
        SCOPED_TRACE(c.held.Size());
        app.user->spendables = c.held;
        auto* state = MakeState<FirstTime>("FirstTime");
        state->DoStartGame();
        EXPECT_EQ(state->freeTokenRequests, c.requests);
        engine::Destroy(state->GetSceneObject());
        engine.Step(1);
    }
}

// Without a connection the request fails: the spinner goes, the message offers a retry, and the
// retry sends the same record (here answered by the offline store, which keeps what it was sent).
TEST_F(StatesFixture, AFailedFreeTokensRequestHidesTheSpinnerAndRetriesTheSameRecord) {
    for (auto [id, amount] : std::vector<std::pair<std::string, int>>{{"magnet", 10}, {"boost", 10}}) {
        auto spendable = std::make_shared<session::DataSpendable>();
        spendable->Id = id;
        spendable->GiftBoxAmount = amount;
        gameData->Spendables().push_back(spendable);
    }
    engine::Prefs prefs{engine.Paths().PersistentDataPath() + "/free-tokens-prefs.json"};
    auto store = std::make_shared<backend::OfflineManager>(&prefs);
    store->WhenEnabled();
    store->SetHasInternetConnection(false);
    auto* state = MakeState<FirstTime>("FirstTime");
    state->recordRequests = false;
    core::MessageBoxUI* box = MessageBox();
    ASSERT_TRUE(box);

    state->DoStartGame();
    engine.StepSeconds(1);
    EXPECT_EQ(state->freeTokenRequests, 1);
    EXPECT_FALSE(spinner->IsVisible());
    ASSERT_TRUE(box->IsVisible());
    ASSERT_TRUE(static_cast<bool>(box->OnContinue));

    store->SetUseOfflineMode(true);
    box->OnContinue();
    engine.StepSeconds(1);
    EXPECT_EQ(state->freeTokenRequests, 1);  // the same record, not a new one
    const nlohmann::json sent = nlohmann::json::parse(store->ToJson())["_spendableTransactions"]["alice"];
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["collection_type"], "free_tokens");
    EXPECT_EQ(sent[0]["spendables_received"], nlohmann::json::parse(R"({"magnet":10,"boost":10})"));
    EXPECT_EQ(sent[0]["game_id"], "runner-game");
    EXPECT_FALSE(spinner->IsVisible());
    EXPECT_TRUE(app.user->IsGiftboxRewarded());
    store->WhenDisabled();
}

// --- the preview ----------------------------------------------------------------------------------

class Preview : public runner::DashvalePreviewState {
public:
    int answers = 0;
    using runner::DashvalePreviewState::RequestCollectibleTransaction;
    void Leave() { CleanupState(); }

protected:
    void RequestCollectibleTransactionDone() override { ++answers; }
};

// A guest's run sends nothing: its stand-in answer comes after 2 s, and not at all once the state
// was left first.
TEST_F(StatesFixture, ThePreviewSendsNoRequestAndDropsItsAnswerWhenLeftFirst) {
    for (bool leaveFirst : {false, true}) {
        SCOPED_TRACE(leaveFirst);
        auto* state = MakeState<Preview>("Preview");
        state->RequestCollectibleTransaction();
        EXPECT_FALSE(state->RequestCollectibleTransactionInFlight());
        engine.StepSeconds(1.9);
        EXPECT_EQ(state->answers, 0);
        if (leaveFirst) state->Leave();
        engine.StepSeconds(0.3);
        EXPECT_EQ(state->answers, leaveFirst ? 0 : 1);
        EXPECT_FALSE(state->RequestCollectibleTransactionInFlight());
        engine::Destroy(state->GetSceneObject());
        engine.Step(1);
    }
}

}  // namespace
}  // namespace runnertest
