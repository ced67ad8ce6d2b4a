/*
 * Builds a complete chapter session for gtest cases. The constructor wires services, data, UI,
 * template and state in that order, since the later parts use the earlier ones. A case then sets
 * the player with Player or ReturningPlayer and the server's reply with Answer, calls
 * EnterAndPlay, and drives the chapter with Use, Win and Lose. It checks the outcome through
 * Posts, FlowShown, ImpulseShown and the recorded trace.
 */
#pragma once
// One chapter play in the chapter play state against the loopback backend: the app's services as
// doubles, the chapter game's data and player data, the chapter scene's UI with its post-game flow
// and impulse panels, a state machine that records where the state sends the session, and the
// chapter object (the chapter bases' test chapter) as a template the state spawns.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/offline/OfflineManager.h"
#include "backend/payloads/PayloadUserGameData.h"
#include "chapters/core/abilities/PotionHealthSpendableAbility.h"
#include "chapters/core/tests/TestChapter.h"
#include "chapters/data/ForestConstants.h"
#include "chapters/data/NiraConstants.h"
#include "chapters/data/TrainingConstants.h"
#include "chapters/data/TumbraDataManager.h"
#include "chapters/data/TumbraUserGameDataManager.h"
#include "chapters/game/TumbraCollectibleObject.h"
#include "chapters/game/states/TumbraCollectibleLocationState.h"
#include "chapters/scene/HealthPotionUI.h"
#include "chapters/scene/TumbraSceneUI.h"
#include "chapters/scene/postgame/CollectibleCollectionFlowUITumbra.h"
#include "core/testing/FakeAppDataManager.h"
#include "core/ui/spinners/LoadingSpinnerUI.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/tests/TestEngine.h"
#include "location/ui/tests/LocationPanelsSupport.h"
#include "meta/ui/ImpulsePurchaseRewardUI.h"
#include "meta/ui/ImpulsePurchaseUI.h"
#include "session/scene/IGameSceneController.h"
#include "session/tests/collectible/CollectibleStateFixture.h"
#include "session/states/IGameStatesController.h"
#include "session/states/homepage/GameHomepageState.h"
#include "tools/BackendRoutes.h"
#include "tools/TestBackend.h"

namespace chapters::statetest {

inline constexpr const char* kGame = "5f3566f7-d7d2-4714-9402-a5afccb4790e";
// The same id as TumbraPreviewState's fixed chapter. AddChapters selects it, and ReturningPlayer
// and Answer write their records under it, so these must change together.
inline constexpr const char* kGoldenCircle = "09a13c2e-7f84-45aa-8682-6ce2e093d075";
inline constexpr const char* kBridge = "b660c8f3-af9c-4633-abe8-834682972fc9";
inline constexpr const char* kKingdom = "e249fc6c-d1c4-4c76-bc7c-b9a56d1021bd";
inline constexpr const char* kPotion = PotionHealthSpendableAbility::PotionHealthSpendableId;

// Goes from the ability's type name, such as "Fireball", to the id that the data, holdings and
// requests use.
inline std::string SpendableOf(const char* type) {
    return NiraConstants::SpendableAbilities::GetSpendableIdFromSpendableType(type);
}

using Platform = session::collectibletest::TestPlatform;
using Machine = session::collectibletest::TestMachine;

// The using-declarations make these members public, so that a case can call them directly without
// playing a whole chapter.
class State : public TumbraCollectibleLocationState {
public:
    using TumbraCollectibleLocationState::BuildCollectibleTransaction;
    using TumbraCollectibleLocationState::DoReceiveImpulsePurchase;
};

// The chapter's gameplay, its running numbers within reach.
class Gameplay : public test::ChapterGameplay {
public:
    // The gameplay keeps ownership; the pointer is good only while the chapter object lives.
    location::ILocationGameData* Data() const { return data.get(); }
};

// The chapter's manager sets its HUD up after the gameplay, as a chapter's own manager does.
class Manager : public test::ChapterManager {
protected:
    void GameplaySetup() override {
        test::ChapterManager::GameplaySetup();
        location::ILocationGameplay* play = Gameplay();
        // Without gameplay the cast gets null and yields null, so a chapter with no such HUD just
        // skips this step. The HUD gets its chapter data before Setup runs.
        if (auto* hud = dynamic_cast<location::LocationGameplayUI*>(play ? play->GameplayUI() : nullptr)) {
            hud->SetCollectibleDataAsset(collectibleDataAsset);
            hud->Setup();
        }
    }
};

// The chapter's parts as the template made them; empty until the state spawned the chapter.
struct ChapterParts {
    // Filled by the template's callback, so cases should read these only once EnterAndPlay, or a
    // wait of their own, has seen the chapter spawned.
    engine::Ref<TumbraCollectibleObject> object;
    engine::Ref<Manager> manager;
    engine::Ref<Gameplay> gameplay;
    engine::Ref<test::ChapterHUD> hud;
};

// A player's record of one chapter.
inline backend::PayloadExperienceInfo Record(int level, int currentXP, int nextLevelXP, int gained = 0) {
    backend::PayloadExperienceInfo r;
    r.level = level;
    r.currentXP = currentXP;
    r.nextLevelXP = nextLevelXP;
    r.gained = gained;
    return r;
}

// gtest makes a new fixture for each case, so nothing here carries over except static state. The
// raw pointers are to components of scene objects and are not deleted here. Members are destroyed
// in reverse order, so the offline store, which holds the engine's preferences, goes before the
// engine.
struct ChapterStateTest : ::testing::Test {
    // The backend outlives the engine, so kept-alive connections close first.
    tools::TestBackend backend;
    engine::Engine e{Options()};
    location::test::LocationApp app;
    Platform* platform = nullptr;
    core::FakeAppDataManager* appData = nullptr;
    TumbraDataManager* games = nullptr;
    TumbraUserGameDataManager* user = nullptr;
    Machine* machine = nullptr;
    test::ChapterScene* scene = nullptr;
    TumbraSceneUI* ui = nullptr;
    CollectibleCollectionFlowUITumbra* flow = nullptr;
    meta::ImpulsePurchaseUI* impulse = nullptr;
    std::unique_ptr<backend::OfflineManager> store;
    State* state = nullptr;
    test::Trace trace;
    ChapterParts parts;
    // Read when the template is instantiated, so a case without the potion must clear it before
    // entering the state.
    bool withPotionAbility = true;

    // The collectible transaction's answer: the body is set per case.
    std::mutex answerMutex;
    // Status and body are one pair under answerMutex: the route handler reads them while serving a
    // request, and AnswerBody replaces them together.
    int answerStatus = 200;
    std::string answerBody;

    // Static because the initialiser of `e` calls it before the constructor's body runs. At 0.05 s
    // a frame, one simulated second is 20 steps.
    static engine::EngineOptions Options() {
        engine::EngineOptions o = engine::test::QuietOptions();
        o.frameSeconds = 0.05;
        return o;
    }

    ChapterStateTest() {
        // The fixtures answer every route; the collectible transaction's answer is the case's.
        tools::AddBackendRoutes(backend);
        // The lock keeps a request from being answered with the status of one case's reply and the
        // body of another. The handler reads the values at request time, so an answer may be set
        // any time before the request arrives.
        backend.Route("POST", "/collectible-transactions", [this](const tools::RecordedRequest&, tools::TestResponse& r) {
            std::lock_guard<std::mutex> lock(answerMutex);
            r.status = answerStatus;
            r.body = answerBody;
        });
        app.Install();
        app.SignIn(true);
        platform = engine::SceneObject::Create("Platform")->AddComponent<Platform>();
        // The loopback server's address is known only at run time, so it is passed on here, before
        // any part can send a request.
        platform->baseUrl = backend.BaseUrl();
        app.controller.platformService = platform;

        engine::SceneObject* services = engine::SceneObject::Create("Services");
        appData = services->AddComponent<core::FakeAppDataManager>();
        appData->SetUserName("nira_fan");
        appData->SetAuthToken("token");
        appData->SetGameIdSelected(kGame);
        app.controller.appDataManager = appData;
        games = services->AddComponent<TumbraDataManager>();
        games->Setup();
        // The game data is set up and handed over before the player data manager is created, and
        // AddChapters then fills both.
        appData->SetGameDataManager(games);
        user = appData->SetupUserGameDataManager<TumbraUserGameDataManager>();
        user->Setup();
        AddChapters();
        engine::SceneObject::Create("Main Camera")->AddComponent<engine::Camera>()->GetSceneObject()->SetTag("MainCamera");

        ui = app.MakePanel<TumbraSceneUI>("TumbraSceneUI");
        flow = CollectibleCollectionFlowUITumbra::Create(app.canvas);
        impulse = meta::ImpulsePurchaseUI::Create(app.canvas);
        // The panels are attached before the UI's own Setup, so they are in place when it runs.
        ui->SetCollectibleCollectionFlowUI(flow);
        ui->SetLoadingSpinner(app.MakePanel<core::LoadingSpinnerUI>("Spinner"));
        ui->_impulsePurchaseUI = impulse;
        ui->_impulsePurchaseRewardUI = meta::ImpulsePurchaseRewardUI::Create(app.canvas);
        ui->Setup();
        flow->Setup();
        scene = engine::SceneObject::Create("Scene")->AddComponent<test::ChapterScene>();
        scene->ui = ui;

        store = std::make_unique<backend::OfflineManager>(&e.GetPrefs());
        store->WhenEnabled();
        // Marks the store as online, so requests are made against the loopback backend.
        store->SetHasInternetConnection(true);

        // The template must be registered before a case enters the state, which spawns the chapter
        // by this key.
        RegisterChapterTemplate();
        machine = engine::SceneObject::Create("Machine")->AddComponent<Machine>();
        machine->scene = scene;
        engine::SceneObject* root = engine::SceneObject::Create("Root3d");
        state = engine::SceneObject::Create("State")->AddComponent<State>();
        // The state gets its 3D root and its controller before Setup, and the controller already
        // has the scene by then.
        state->SetRoot3d(root->GetTransform());
        state->SetStateController(machine);
        state->Setup();
        // The redirect is set through the class, not an instance, so one left by an earlier case
        // would otherwise still apply here.
        session::GameHomepageState::SetCollectibleRedirectID("");
    }

    ~ChapterStateTest() override {
        // This body runs before any member is destroyed, so the state cleans up and the store is
        // disabled while engine, app and backend still exist.
        if (state) state->Cleanup();
        if (machine) machine->scene = nullptr;
        if (store) store->WhenDisabled();
        // Cleared through a static call, as the pointer would otherwise stay behind after this
        // fixture's app is gone.
        backend::BackendServices::SetAppController(nullptr);
    }

    // The five chapters, Training and Forest known as such, and two spendables of the bar.
    void AddChapters() {
        const std::vector<std::pair<std::string, std::string>> chapters = {
            {TrainingConstants::Id, "Training"}, {kBridge, "Bridge"}, {ForestConstants::Id, "Forest"},
            {kGoldenCircle, "Golden Circle"}, {kKingdom, "Kingdom"}};
        std::vector<std::string> order;
        for (size_t i = 0; i < chapters.size(); ++i) {
            auto chapter = std::make_shared<TumbraDataCollectible>();
            chapter->Id = chapters[i].first;
            chapter->DisplayName = host::LocKeyLookup("", chapters[i].second);
            // Has to equal the key used in RegisterChapterTemplate, or there is no template to
            // spawn for the chapter.
            chapter->CollectTemplate = "TestChapterObject";
            // The list's position is both the index and the unlock order: Training is 0, Bridge 1,
            // Forest 2, Golden Circle 3 and Kingdom 4.
            chapter->ChapterIndex = static_cast<int>(i);
            chapter->SpendablesRequired.Set(SpendableOf("Fireball"), 1);
            games->Collectibles().push_back(chapter);
            order.push_back(chapter->Id);
            if (chapter->Id == TrainingConstants::Id) games->_trainingDataCollectible = chapter;
            if (chapter->Id == ForestConstants::Id) games->_forestDataCollectible = chapter;
        }
        user->SetChapterIdsInUnlockOrder(order);
        engine::OrderedMap<std::string, int> unlockLevels;
        for (const char* type : {"Fireball", "Iceball", "Chakra", "PotionHealth"}) {
            auto spendable = std::make_shared<TumbraDataSpendable>();
            spendable->Id = std::string(type) == "PotionHealth" ? std::string(kPotion) : SpendableOf(type);
            spendable->DisplayName = host::LocKeyLookup("", type);
            // Iceball and Chakra unlock at level 3, the others at 0. A player at level 2, as
            // ReturningPlayer makes, is therefore one level short of both.
            spendable->UnlockAtLevel = std::string(type) == "Iceball" ? 3 : std::string(type) == "Chakra" ? 3 : 0;
            // The same level goes into the spendable and into the player's map, so the two cannot
            // disagree.
            unlockLevels.Set(spendable->Id, spendable->UnlockAtLevel);
            games->Spendables().push_back(spendable);
            if (spendable->Id == kPotion) games->_healthPotionSpendable = spendable;
        }
        user->SetSpendablesUnlockLevels(unlockLevels);
        games->SetSelectedCollectibleId(kGoldenCircle);
    }

    // The callback runs at each spawn and captures the fixture, so it sees the values current at
    // that time. It connects manager, gameplay, HUD and panels by hand and records them in
    // `parts`; a second spawn replaces the earlier entries.
    void RegisterChapterTemplate() {
        e.GetTemplates().Register("TestChapterObject", [this](engine::SceneObject& root) {
            auto* object = root.AddComponent<TumbraCollectibleObject>();
            auto* manager = root.AddComponent<Manager>();
            auto* gameplay = root.AddComponent<Gameplay>();
            gameplay->trace = &trace;
            manager->gameplay = gameplay;
            object->_locationGameManager = manager;
            auto* hud = app.MakePanel<test::ChapterHUD>("HUD");
            hud->trace = &trace;
            hud->_healthPotionUI = HealthPotionUI::Create(hud->GetTransform());
            gameplay->gameplayUI = hud;
            manager->uiIntro = app.MakePanel<test::ChapterIntro>("Intro");
            manager->uiOutro = app.MakePanel<test::ChapterOutro>("Outro");
            if (withPotionAbility) gameplay->potion_Health = root.AddComponent<PotionHealthSpendableAbility>();
            parts = {object, manager, gameplay, hud};
        });
    }

    // The player's holdings, wins per chapter and chapter records.
    void Player(backend::IdCounts spendables, backend::IdCounts wins,
                engine::OrderedMap<std::string, backend::PayloadExperienceInfo> records, int coins = 100) {
        auto payload = std::make_shared<backend::PayloadUserGameData>();
        payload->coins = coins;
        payload->spendables = std::move(spendables);
        payload->collectibles = std::move(wins);
        // Creates the optional experience in place, with only its chapter records filled; the rest
        // keeps its defaults.
        backend::PayloadExperienceInfo& experience = payload->experience.emplace();
        experience.chapters = std::move(records);
        user->ProcessPayloadUserGameData(payload);
    }

    // A returning player with five fireballs, at level 2 of GoldenCircle.
    void ReturningPlayer() {
        // Five fireballs cover the one that each chapter requires, while the potion is listed with
        // a count of 0. Golden Circle has a record but no wins yet.
        Player({{SpendableOf("Fireball"), 5}, {kPotion, 0}},
               {{TrainingConstants::Id, 1}, {kBridge, 2}, {ForestConstants::Id, 0}, {kGoldenCircle, 0}, {kKingdom, 0}},
               {{kGoldenCircle, Record(2, 40, 150)}});
    }

    // The answer of the next collectible transaction: GoldenCircle's record after the gain and
    // the balance afterwards (none leaves the answer without experience).
    void Answer(std::optional<backend::PayloadExperienceInfo> record, nlohmann::ordered_json spendables = nullptr,
                int status = 200) {
        // The spendables key is written only when a balance is given, so a case can also test an
        // answer that leaves it out.
        nlohmann::ordered_json body = {{"id", "ct"}, {"game_id", kGame}, {"coins", 100}};
        if (!spendables.is_null()) body["spendables"] = spendables;
        if (record) {
            // Answer(Record(3, 10, 200, 60)) reports Golden Circle at level 3 with 10 of 200 XP
            // and a gain of 60. The outer level stays 2 whatever the record says.
            body["experience"] = {{"level", 2}, {"chapters", {{kGoldenCircle,
                                                               {{"level", record->level},
                                                                {"relative_current_xp", record->currentXP},
                                                                {"relative_next_level_xp", record->nextLevelXP},
                                                                {"gained", record->gained}}}}}};
        }
        AnswerBody(body, status);
    }

    void AnswerBody(const nlohmann::ordered_json& body, int status = 200) {
        std::lock_guard<std::mutex> lock(answerMutex);
        answerStatus = status;
        answerBody = body.dump();
    }

    template <class Pred>
    bool StepUntil(Pred done) {
        return engine::test::StepUntil(e, done);
    }

    // Enters the state and runs the chapter until its play is on.
    void EnterAndPlay() {
        state->EnterState();
        // ASSERT_TRUE returns from this helper only, so after a failure the calling case still
        // runs on unless it checks for it.
        ASSERT_TRUE(StepUntil([this] { return parts.gameplay && parts.gameplay->IsGameActive(); }));
        e.StepSeconds(0.5);
    }

    // One counted use of the spendable, as the bar reports it.
    void Use(const std::string& spendableId) {
        // Counted first and then reported as executed, so whatever reacts to the execution already
        // sees the new count.
        parts.gameplay->IncrementSpendableUsed(spendableId, 1);
        parts.gameplay->SpendableAbilityExecuted(spendableId, true);
    }

    void Win() {
        // The flag is raised before the evaluation, which is called here directly so that the case
        // need not play until a real win.
        parts.gameplay->win = true;
        parts.gameplay->EvaluateWinLose();
    }
    void Lose() {
        parts.gameplay->lose = true;
        parts.gameplay->EvaluateWinLose();
    }

    std::vector<tools::RecordedRequest> Posts(const std::string& path) const { return backend.Requests("POST", path); }
    static nlohmann::ordered_json Body(const tools::RecordedRequest& request) {
        // With exceptions turned off, a body that is not JSON gives a discarded value instead of
        // throwing, so the case fails on its own check.
        return nlohmann::ordered_json::parse(request.body, nullptr, false);
    }
    // What the play went through and the errors logged, for failure messages.
    std::string Dump() {
        std::string out = "trace:";
        for (const auto& t : trace) out += " [" + t + "]";
        out += "\nerrors:";
        for (const auto& m : engine::test::LoggedErrors(e)) out += "\n  " + m;
        out += "\nwarnings:";
        for (const auto& m : engine::test::LoggedWarnings(e)) out += "\n  " + m;
        return out;
    }
    // An active flow object is not enough: it also needs a current screen, so a flow that is on
    // but has nothing to show counts as hidden.
    bool FlowShown() const { return flow->GetSceneObject()->ActiveSelf() && flow->CurrentScreen(); }
    bool ImpulseShown() const { return impulse->GetSceneObject()->ActiveSelf(); }
};

}  // namespace chapters::statetest
