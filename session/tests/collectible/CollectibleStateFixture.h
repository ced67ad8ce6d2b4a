/*
 * Builds the world the collectible state tests run in and makes the state's effects readable from
 * outside. The fixture's constructor starts from the backend, wires the doubles into the app
 * controller and ends with a state that has been set up but not entered. A test then gives the
 * player holdings, enters the state and steps the engine. It reads the outcome from the requests
 * the backend recorded, the messages the platform kept, the keys the state machine was sent to and
 * the panels that are visible. The destructor unhooks the pointers to fixture members before those
 * members are destroyed.
 */
#pragma once
// A collectible play against the loopback backend: the app's services as doubles, the game scene's
// panels, a state machine that records where the state sends the session, and a state whose steps
// the tests can call.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/offline/OfflineManager.h"
#include "backend/payloads/PayloadUserGameData.h"
#include "backend/web/BackendServices.h"
#include "core/ComponentSetup.h"
#include "core/testing/FakeAppController.h"
#include "core/testing/FakePromptManagerUI.h"
#include "core/testing/FakeAppDataManager.h"
#include "core/testing/FakeGameDataManager.h"
#include "core/ui/messages/MessageBoxUI.h"
#include "core/ui/messages/MessageBoxYesNoUI.h"
#include "core/ui/prompts/IPromptManagerUI.h"
#include "core/ui/spinners/LoadingSpinnerUI.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/json/Json.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include <nlohmann/json.hpp>
#include "host/platform/OutgoingHostMessage.h"
#include "host/platform/PlatformServiceEditor.h"
#include "location/ui/UseSpendablesPanelUI.h"
#include "meta/ui/CollectibleCollectionFlowUI.h"
#include "meta/ui/ImpulsePurchaseRewardUI.h"
#include "meta/ui/ImpulsePurchaseUI.h"
#include "meta/ui/InsufficientSpendablesPanelUI.h"
#include "session/data/DataCollectible.h"
#include "session/data/DataSpendable.h"
#include "session/data/UserGameDataManager.h"
#include "session/scene/IGameSceneController.h"
#include "session/states/IGameStatesController.h"
#include "session/states/collectible/GameCollectibleState.h"
#include "session/states/play/CollectibleObject.h"
#include "session/ui/GameSceneUI.h"
#include "tools/BackendRoutes.h"
#include "tools/TestBackend.h"

namespace session::collectibletest {

// Selected in the app data and expected back in request bodies. Some tests spell the same id out
// in a path or a host message, so changing it here means changing those strings too.
inline constexpr const char* kGame = "game-1";
inline constexpr const char* kCollectible = "c1";

// Reports the loopback backend's address and keeps every host message as JSON text.
class TestPlatform : public host::PlatformServiceEditor {
public:
    // Empty until the fixture copies the backend's address in, which has to happen before the
    // first request is made.
    std::string baseUrl;
    // Grows for the whole test, in sending order. Clearing the backend does not touch it, so a
    // test that counts messages per case clears it itself.
    std::vector<std::string> sent;
    std::string GetBaseUrl() const override { return baseUrl; }
    // The message is turned into text at once, so nothing here depends on how long the message
    // object lives.
    void SendHostMessage(const host::OutgoingHostMessage& message) override { sent.push_back(message.write(false)); }
    // A plain substring search, with no parsing. Needles that carry the key, the quotes and the
    // value, such as "eventType":"purchase", do not match longer values by accident, but they do
    // rely on text without blanks after the colon.
    std::vector<std::string> Containing(const std::string& needle) const {
        std::vector<std::string> out;
        for (const auto& m : sent)
            if (m.find(needle) != std::string::npos) out.push_back(m);
        return out;
    }
};

using TestPromptManager = core::FakePromptManagerUI;

// Definitions by id; the selected collectible is looked up like any other.
class TestGameData : public core::FakeGameDataManager {
public:
    // Filled by the fixture or by a test. An id that is missing here is how a test makes a
    // spendable unknown, since the lookup then gives null.
    std::map<std::string, std::shared_ptr<DataSpendable>> spendableById;
    std::map<std::string, std::shared_ptr<DataCollectible>> collectibleById;
    std::shared_ptr<DataSpendable> GetSpendable(const std::string& id) override {
        auto it = spendableById.find(id);
        return it == spendableById.end() ? nullptr : it->second;
    }
    std::shared_ptr<DataCollectible> GetCollectible(const std::string& id) override {
        auto it = collectibleById.find(id);
        return it == collectibleById.end() ? nullptr : it->second;
    }
    // Repeats the lookup because this method is const and GetCollectible is not. The id is read at
    // each call, so a test can change the selection or the definition between two entries.
    std::shared_ptr<DataCollectible> GetSelectedCollectibleData() const override {
        auto it = collectibleById.find(selectedCollectibleId);
        return it == collectibleById.end() ? nullptr : it->second;
    }
    // Follows the requirement and ignores the counts. An unknown collectible gives an empty map,
    // while a required spendable without a definition still gets a sprite, because SpriteOf does
    // not consult the definitions.
    SpriteMap GetSpendablesRequiredSprites(const std::string& id) override {
        SpriteMap out;
        if (auto c = GetCollectible(id))
            for (const auto& [spendable, count] : c->SpendablesRequired) out[spendable] = SpriteOf(spendable);
        return out;
    }
    std::shared_ptr<engine::Sprite> GetSpendableSprite(const std::string& id) override { return SpriteOf(id); }
    // One stable sprite per id, so that tests can compare them.
    std::shared_ptr<engine::Sprite> SpriteOf(const std::string& id) {
        // Indexing inserts a null entry for a new id, which the next line fills. Later calls find
        // the same pointer, and that is what makes comparison by identity work.
        auto& sprite = sprites[id];
        if (!sprite) sprite = std::make_shared<engine::Sprite>();
        return sprite;
    }
    std::map<std::string, std::shared_ptr<engine::Sprite>> sprites;
};

// Records where the state sends the session.
class TestMachine : public core::ComponentSetup, public virtual IGameStatesController {
public:
    // Borrowed, not owned. It points at the fixture's scene member, which dies before the engine
    // and this component do.
    IGameSceneController* scene = nullptr;
    // Keys asked for, in order. A request is only noted and no other state is entered, so a
    // duplicate request shows up as a second element.
    std::vector<std::string> goTo;
    std::vector<std::string> entered;
    int gameStateDone = 0;
    int exitDone = 0;
    // Nothing in this class sets it, so CurrentKey reports no current state unless a test assigns
    // one.
    std::optional<std::string> current;

    void DoEnterStateDone(const std::string& key) override { entered.push_back(key); }
    void DoExitStateDone() override { ++exitDone; }
    void GoToDefault() override {}
    // The two flags are dropped; tests can check the destination but not how the transition was
    // asked for.
    void GoTo(const std::string& key, bool, bool) override { goTo.push_back(key); }
    const std::optional<std::string>& CurrentKey() const override { return current; }
    bool IsTransitioning() const override { return false; }
    IGameSceneController* GetGameSceneController() const override { return scene; }
    void SetGameSceneController(IGameSceneController* controller) override { scene = controller; }
    void GameStateDone() override { ++gameStateDone; }
};

// A game's UI root brings its own impulse panels.
class TestSceneUI : public GameSceneUI {
public:
    // Handed out through the getters below. A test can set it to null to play a scene that has no
    // offer panel.
    engine::Ref<meta::ImpulsePurchaseUI> impulse;
    engine::Ref<meta::ImpulsePurchaseRewardUI> reward;
    meta::ImpulsePurchaseUI* GetImpulsePurchaseUI() const override { return impulse.Get(); }
    meta::ImpulsePurchaseRewardUI* GetImpulsePurchaseRewardUI() const override { return reward.Get(); }
};

// Offers only the UI root. The null answers for AR, the 3D scene and the tutorials make the state
// take its paths without them, and the counter shows whether the coin shop was asked for.
class TestScene : public IGameSceneController {
public:
    GameSceneUI* ui = nullptr;
    int coinShop = 0;
    GameSceneUI* GetGameSceneUI() const override { return ui; }
    GameScene3D* GetGameScene3D() const override { return nullptr; }
    location::ARController* ArController() const override { return nullptr; }
    location::NonARController* NonARController() const override { return nullptr; }
    tutorials::TutorialSequencer* GetTutorialSequencer() const override { return nullptr; }
    tutorials::TutorialRenderer* GetTutorialRenderer() const override { return nullptr; }
    void NativeCoinShop() override { ++coinShop; }
};

// Collected as soon as the player has used every spendable.
class TestCollectible : public CollectibleObject {
public:
    int setups = 0;
    void Setup() override { ++setups; }
    // Reports completion within the same call, with no animation in between, so a test can check
    // for a successful collect right after the panel reports that the spendables are used up.
    void Collect() override { Collected(); }
};

// The state with its steps within reach.
class TestCollectibleState : public GameCollectibleState {
public:
    using GameCollectibleState::BuildCollectibleTransaction;
    using GameCollectibleState::CheckForRequiredSpendables;
    using GameCollectibleState::DoImpulsePackSelected;
    using GameCollectibleState::DoImpulsePurchaseDeniedCountdownExpired;
    using GameCollectibleState::DoImpulsePurchaseDeniedExplicit;
    using GameCollectibleState::DoInstantiateTemplateSuccess;
    using GameCollectibleState::DoReceiveImpulsePurchase;
    using GameCollectibleState::DoUserConfirmImpulsePurchase;
    using GameCollectibleState::RequestCollectibleTransaction;
    // A key of its own, different from the "HOMEPAGE" key the tests expect as the destination.
    std::string StateKey() const override { return "COLLECTIBLE_TEST"; }
};

// Builds a bare panel for types that get no Create call in this fixture. The canvas group is
// attached before the panel component, so it is already on the object when T is added.
template <class T>
T* MakePanel(const std::string& name, engine::Transform* parent) {
    engine::SceneObject* o = engine::SceneObject::CreateWith<engine::RectTransform>(name);
    o->GetTransform()->SetParent(parent, false);
    o->AddComponent<engine::CanvasGroup>();
    return o->AddComponent<T>();
}

inline engine::EngineOptions Options() {
    engine::EngineOptions o = engine::test::QuietOptions();
    // A fixed frame length makes waits repeatable: at 0.05 a frame, one second of stepping is 20
    // frames.
    o.frameSeconds = 0.05;
    return o;
}

struct CollectibleStateTest : ::testing::Test {
    // The backend outlives the engine, so kept-alive connections close first.
    tools::TestBackend backend;
    // Declared before the doubles and the store, and therefore destroyed after them. The store is
    // built on this engine's preferences and must not outlive it.
    engine::Engine e{Options()};
    core::FakeAppController controller;
    TestPlatform* platform = nullptr;
    core::FakeAppDataManager* appData = nullptr;
    TestGameData* game = nullptr;
    UserGameDataManager* user = nullptr;
    TestPromptManager* prompts = nullptr;
    TestMachine* machine = nullptr;
    // A plain member, unlike the components around it, so its lifetime ends before the engine's.
    // The destructor has to cut the machine's pointer to it for that reason.
    TestScene scene;
    TestSceneUI* ui = nullptr;
    core::LoadingSpinnerUI* spinner = nullptr;
    location::UseSpendablesPanelUI* usePanel = nullptr;
    meta::InsufficientSpendablesPanelUI* insufficient = nullptr;
    meta::ImpulsePurchaseUI* impulse = nullptr;
    meta::ImpulsePurchaseRewardUI* reward = nullptr;
    meta::CollectibleCollectionFlowUI* flow = nullptr;
    // Created late in the constructor, once the engine, the controller and the user data are in
    // place, and freed before the engine because it is declared after it.
    std::unique_ptr<backend::OfflineManager> store;
    TestCollectibleState* state = nullptr;

    // The order matters. Routes and address come before anything that could send a request, the
    // app data and definitions before the user data that is set up from them, and the panels
    // before the UI root's setup. The state comes last because it is given the machine, which in
    // turn leads to the scene and its panels.
    CollectibleStateTest() {
        tools::AddBackendRoutes(backend);
        platform = engine::SceneObject::Create("Platform")->AddComponent<TestPlatform>();
        platform->baseUrl = backend.BaseUrl();
        controller.platformService = platform;
        // A process-wide pointer to a member of this fixture, so the destructor has to reset it
        // before the next test builds its own controller.
        backend::BackendServices::SetAppController(&controller);

        appData = engine::SceneObject::Create("AppData")->AddComponent<core::FakeAppDataManager>();
        appData->SetUserName("alice");
        appData->SetAuthToken("token-1");
        appData->SetGameIdSelected(kGame);
        controller.appDataManager = appData;

        game = engine::SceneObject::Create("GameData")->AddComponent<TestGameData>();
        // Only these two ids have definitions. Any other id, such as "tb-ghost" in one of the
        // tests, resolves to null.
        for (const char* id : {"fda20a7e-4811-4ae5-8cc0-e8bf126c1989", "108fc22f-f1a0-408c-b394-1debe1078661"}) {
            auto s = std::make_shared<DataSpendable>();
            s->Id = id;
            game->spendableById[id] = s;
        }
        auto c = std::make_shared<DataCollectible>();
        c->Id = kCollectible;
        // Has to match the name registered with the engine's templates below, or the spawn has
        // nothing to build.
        c->CollectTemplate = "TestCollectible";
        // Two of the first and one of the second make three units to use. Tests that need another
        // requirement overwrite it on the shared object before entering the state.
        c->SpendablesRequired = {{"fda20a7e-4811-4ae5-8cc0-e8bf126c1989", 2}, {"108fc22f-f1a0-408c-b394-1debe1078661", 1}};
        game->collectibleById[kCollectible] = c;
        game->selectedCollectibleId = kCollectible;
        appData->SetGameDataManager(game);
        e.GetTemplates().Register("TestCollectible",
                                  [](engine::SceneObject& root) { root.AddComponent<TestCollectible>(); });

        user = appData->SetupUserGameDataManager<UserGameDataManager>();
        user->Setup();

        engine::SceneObject* canvas = engine::SceneObject::CreateWith<engine::RectTransform>("Canvas");
        prompts = engine::SceneObject::Create("Prompts")->AddComponent<TestPromptManager>();
        prompts->box = core::MessageBoxUI::Create(canvas->GetTransform());
        prompts->box->Setup();
        prompts->yesNo = core::MessageBoxYesNoUI::Create(canvas->GetTransform());
        prompts->yesNo->Setup();
        controller.uiPromptManager = prompts;

        ui = engine::SceneObject::CreateWith<engine::RectTransform>("UI")->AddComponent<TestSceneUI>();
        spinner = MakePanel<core::LoadingSpinnerUI>("Spinner", canvas->GetTransform());
        usePanel = location::UseSpendablesPanelUI::Create(canvas->GetTransform());
        insufficient = meta::InsufficientSpendablesPanelUI::Create(canvas->GetTransform());
        impulse = meta::ImpulsePurchaseUI::Create(canvas->GetTransform());
        reward = meta::ImpulsePurchaseRewardUI::Create(canvas->GetTransform());
        flow = meta::CollectibleCollectionFlowUI::Create(canvas->GetTransform());
        // All panels are assigned before the root's Setup runs, the two impulse panels included.
        ui->SetLoadingSpinner(spinner);
        ui->SetUseSpendablesPanel(usePanel);
        ui->SetInsufficientSpendablesPanel(insufficient);
        ui->SetCollectibleCollectionFlowUI(flow);
        ui->impulse = impulse;
        ui->reward = reward;
        ui->Setup();
        scene.ui = ui;

        // Keeps its records in the engine's preferences, so they belong to this test's engine. The
        // connection is declared present here; tests for a lost connection switch it off
        // afterwards.
        store = std::make_unique<backend::OfflineManager>(&e.GetPrefs());
        store->WhenEnabled();
        store->SetHasInternetConnection(true);

        machine = engine::SceneObject::Create("Machine")->AddComponent<TestMachine>();
        machine->scene = &scene;
        engine::SceneObject* root = engine::SceneObject::Create("Root3d");
        state = engine::SceneObject::Create("State")->AddComponent<TestCollectibleState>();
        // The root and the controller are handed over before Setup. The collectible is later
        // parented to this root.
        state->SetRoot3d(root->GetTransform());
        state->SetStateController(machine);
        state->Setup();
    }

    // Runs while all members are still alive: the state is cleaned up first, with scene and
    // controller still reachable, then the store is disabled and the global controller pointer
    // cleared. The null checks cover members that were never assigned.
    ~CollectibleStateTest() override {
        if (state) state->Cleanup();
        // The engine's teardown cleans the components up once more; the scene double goes first.
        if (machine) machine->scene = nullptr;
        if (store) store->WhenDisabled();
        backend::BackendServices::SetAppController(nullptr);
    }

    // The player's holdings.
    void Player(int coins, IUserGameDataManager::Counts spendables) {
        // Feeds the holdings in as a backend payload, so they take the same route as a real
        // answer. Each call states coins, spendables and collectibles together; the collectibles
        // are given as an empty set instead of being left out.
        auto payload = std::make_shared<backend::PayloadUserGameData>();
        payload->coins = coins;
        payload->spendables = std::move(spendables);
        payload->collectibles = IUserGameDataManager::Counts{};
        user->ProcessPayloadUserGameData(payload);
    }

    // Tests assert on the result, since a condition that never comes true would otherwise go
    // unnoticed. Where it is not asserted, the checks that follow have to catch the failure.
    template <class Pred>
    bool StepUntil(Pred done) {
        return engine::test::StepUntil(e, done);
    }

    // Enters the state and lets the spawn run (no AR, no permission service, no placement).
    void EnterAndSpawn() {
        // The wait is a fixed second and proves nothing by itself; callers check for the
        // collectible or the panel they expect.
        state->EnterState();
        e.StepSeconds(1.0);
    }

    // Returns a copy of what has been recorded so far. Fetch it again after more stepping, because
    // an earlier result does not grow.
    std::vector<tools::RecordedRequest> Posts(const std::string& path) const {
        return backend.Requests("POST", path);
    }

    // Every text shown under the component's object, one per line.
    static std::string TextOf(engine::Component* component) {
        std::string out;
        // The line break keeps neighbouring texts apart, so a phrase is found only when it stands
        // within one text and not across two.
        for (engine::Text* text : component->GetComponentsInChildren<engine::Text>(false)) out += text->GetText() + "\n";
        return out;
    }

    // A body that does not parse becomes a JSON null, so the comparison in the test fails instead
    // of the helper throwing.
    static nlohmann::ordered_json Body(const tools::RecordedRequest& request) {
        return engine::json::Parse(request.body).value_or(nlohmann::ordered_json());
    }
};

}  // namespace session::collectibletest
