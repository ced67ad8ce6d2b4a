/*
 * Runs the selector's scene controller against fakes and checks what a tap, a toggle or a back
 * press leads to. The fixture wires the fakes into one app controller, publishes it through
 * BackendServices, and only then sets up the offline controller and the selector, which is why its
 * construction order matters. Input goes in through the controller's OnGameSelectorUI handlers.
 * Results are read back from the GoTo list of the state machine, the messages sent to the host,
 * the message box, the tile popup and the store's offline flag. The recording lists keep growing,
 * so they are emptied just before the step being measured.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/content/GameTileData.h"
#include "backend/offline/OfflineManager.h"
#include "backend/payloads/PayloadUserGameData.h"
#include "backend/web/BackendServices.h"
#include "core/ComponentSetup.h"
#include "core/ISceneStatesController.h"
#include "core/testing/FakeSceneStatesController.h"
#include "core/PayloadGameTiles.h"
#include "core/testing/FakeAppController.h"
#include "core/testing/FakePromptManagerUI.h"
#include "core/testing/FakeAppDataManager.h"
#include "core/ui/messages/MessageBoxUI.h"
#include "core/ui/prompts/IPromptManagerUI.h"
#include "core/ui/scenes/ISceneState.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Text.h"
#include "host/platform/OutgoingHostMessage.h"
#include "host/platform/PlatformServiceEditor.h"
#include "selector/GameSelectorSceneController.h"
#include "selector/offline/GameSelectorOfflineController.h"
#include "selector/offline/GameSelectorOfflineUI.h"
#include "selector/offline/GameTileOffline.h"
#include "selector/ui/GameSelectorTileData.h"
#include "selector/ui/GameSelectorUI.h"

namespace selector {
namespace {

// Keeps outgoing messages as written text, in sending order. Tests can then search for a JSON
// fragment, or index into the list when the order matters.
class RecordingPlatform : public host::PlatformServiceEditor {
public:
    std::vector<std::string> sent;
    void SendHostMessage(const host::OutgoingHostMessage& message) override { sent.push_back(message.write(false)); }
};

// One state, "Game", whose scene is "GameScene"; GoTo only records.
class FakeState : public core::ComponentSetup, public virtual core::ISceneState {
public:
    std::string StateKey() const override { return "Game"; }
    void SetStateController(core::IStatesController*) override {}
    void ExitState(bool) override {}
    void EnterState() override {}
    void Reset() override {}
    // The fixture registers a scene under this same name, so the state "Game" leads to a scene the
    // engine knows.
    std::optional<core::AppConstants::SceneData> SceneData() const override {
        return core::AppConstants::SceneData{"GameScene", std::nullopt, false};
    }
    void EnteredScene(core::ISceneController*) override {}
    void SetSceneStateController(core::ISceneStatesController*) override {}
    core::ISceneStatesController* GetSceneStateController() const override { return nullptr; }
};

using FakeMachine = core::FakeSceneStatesController;

using FakePrompts = core::FakePromptManagerUI;

// The id doubles as the profile name, so one string describes a game. The flags come in the order
// download, offline: Tile("net", false, false) needs no download and cannot be played offline.
core::PayloadGameTile Tile(const std::string& id, bool requiresDownload, bool supportsOfflineMode) {
    core::PayloadGameTile t;
    t.id = id;
    t.profileName = id;
    t.requiresDownload = requiresDownload;
    t.supportsOfflineMode = supportsOfflineMode;
    return t;
}

// A signed-in player "alice" with three games in the state "Game": "dl" (needs a download, plays
// offline), "net" (no download, needs the network), "free" (no download, plays offline); and the
// preview-only tile "soon". The selector is set up and entered.
class GameSelectorControllerTest : public ::testing::Test {
public:
    // Declared first, so it is built before the other members and destroyed after them. The
    // constructor body creates scene objects, which need a running engine.
    engine::Engine e{engine::test::QuietOptions()};
    core::FakeAppController app;
    backend::OfflineManager store;
    // The fake app data is given the addresses of tiles and tileData, so both have to live as long
    // as the fixture uses it.
    core::PayloadGameTiles tiles;
    backend::GameTileData tileData;
    // These point at components carried by scene objects. The fixture does not own them and never
    // deletes them.
    RecordingPlatform* platform = nullptr;
    core::FakeAppDataManager* data = nullptr;
    FakeMachine* machine = nullptr;
    GameSelectorOfflineController* offline = nullptr;
    core::MessageBoxUI* box = nullptr;
    GameSelectorSceneController* controller = nullptr;

    GameSelectorControllerTest() {
        platform = engine::SceneObject::Create("Platform")->AddComponent<RecordingPlatform>();
        data = engine::SceneObject::Create("AppData")->AddComponent<core::FakeAppDataManager>();
        data->SetUserName("alice");
        data->SetAuthToken("token-1");
        tiles.games = std::vector<core::PayloadGameTile>{Tile("dl", true, true), Tile("net", false, false),
                                                         Tile("free", false, true)};
        data->payloadGameTiles = &tiles;
        tileData.GameDisplayName = "TITLE";
        // The three games share one tile data object and one state key. A GoTo to "Game" therefore
        // does not tell which game was entered; tests read GetGameIdSelected for that.
        for (const char* id : {"dl", "net", "free"}) {
            data->tileDataById[id] = &tileData;
            data->stateKeysById[id] = "Game";
        }
        engine::SceneObject* machineObject = engine::SceneObject::Create("Machine");
        machine = machineObject->AddComponent<FakeMachine>();
        machine->current = std::string("GameSelector");
        machine->hasState = [](const std::string& key) { return key == "Game"; };
        engine::SceneObject* state = engine::SceneObject::Create("State");
        state->GetTransform()->SetParent(machineObject->GetTransform(), false);
        state->AddComponent<FakeState>();
        // The loader builds nothing: the scene only has to be known by name.
        e.Scenes().RegisterScene("GameScene", [](engine::Scene) {});

        auto* prompts = engine::SceneObject::Create("Prompts")->AddComponent<FakePrompts>();
        box = core::MessageBoxUI::Create(prompts->GetTransform());
        box->Setup();
        // The prompt manager gets the same box that the tests read, so ShownMessage sees whatever
        // is shown through it.
        prompts->box = box;

        app.platformService = platform;
        app.appDataManager = data;
        app.sceneStateController = machine;
        app.uiPromptManager = prompts;
        // The app's fields are filled before its address is published. Only
        // gameSelectorOfflineController follows later, once that controller is set up, and still
        // ahead of the selector's own Setup.
        backend::BackendServices::SetAppController(&app);
        // The store is a plain member, not a component on a scene object, so it is enabled by
        // hand. The destructor makes the matching WhenDisabled call.
        store.WhenEnabled();
        store.SetHasInternetConnection(true);

        offline = engine::SceneObject::Create("Offline")->AddComponent<GameSelectorOfflineController>();
        offline->CreateLayout();
        offline->Setup();
        app.gameSelectorOfflineController = offline;

        if (!e.GetTemplates().Has(GameSelectorUI::TemplateName)) GameSelectorUI::RegisterTemplate();
        engine::SceneObject* root = engine::SceneObject::Create("Selector");
        // The root stays inactive until uiGameSelector and addOnTiles are assigned, so the
        // controller never becomes active half wired.
        root->SetActive(false);
        engine::SceneObject* ui = engine::InstantiateTemplate(GameSelectorUI::TemplateName, root->GetTransform());
        controller = root->AddComponent<GameSelectorSceneController>();
        controller->uiGameSelector = ui->GetComponent<GameSelectorUI>();
        // "soon" is put in addOnTiles only. It has no entry in tiles.games and no state key, which
        // makes it a preview that cannot be entered.
        GameSelectorTileData soon;
        soon.GameID = "soon";
        soon.GameDisplayName = "SOON";
        controller->addOnTiles = {soon};
        root->SetActive(true);
        controller->SetStateController(machine);
        controller->Setup();
        controller->Enter();
        // Drops what setup and entering sent, so each test starts from an empty list.
        platform->sent.clear();
    }
    // Cleanup runs first, while the store and the app controller are still in place. The published
    // pointer is cleared last, since it would otherwise outlive the app member it points to.
    ~GameSelectorControllerTest() override {
        controller->Cleanup();
        store.WhenDisabled();
        backend::BackendServices::SetAppController(nullptr);
    }

    // Makes a game count as kept offline: its id goes into the stored list, user data is saved
    // under that id, and Init runs again to pick both up. Init is always handed the first game,
    // "dl", so the id passed in has to be "dl" for the three steps to agree.
    void KeepOffline(const std::string& id) {
        GameSelectorOfflineController::WriteOfflineGames(e.GetPrefs(), {id});
        backend::PayloadUserGameData state;
        store.SaveUserGameData(&state, id);
        offline->Init(data, {tiles.games->front()});
    }
    // Joins the texts under the box without separators, so callers look for a fragment rather than
    // compare the whole. An empty result stands for a hidden box.
    std::string ShownMessage() const {
        if (!box->IsVisible()) return "";
        std::string all;
        for (engine::Text* t : box->GetSceneObject()->GetComponentsInChildren<engine::Text>(true)) all += t->GetText();
        return all;
    }
    bool Sent(const std::string& piece) const {
        for (const std::string& m : platform->sent)
            if (m.find(piece) != std::string::npos) return true;
        return false;
    }
};

// Rows where two conditions hold at once pin down the order of the checks. "soon" is tapped during
// a download and must give the popup, so the preview check comes before the download check. The
// rows share one fixture, so the loop has to undo what the previous row left behind.
TEST_F(GameSelectorControllerTest, TileGuardsRunInOrder) {
    enum class Outcome { Popup, Downloading, InternetRequired, Nothing, Entered };
    struct Case {
        const char* name;
        std::string id;
        bool connected, downloading, keptOffline, canSelect;
        Outcome outcome;
        // Compared only when the outcome is Entered; in the other rows the value is not looked at.
        bool offlineFlag;
    };
    const Case cases[] = {
        {"preview-only wins over a download", "soon", true, true, false, true, Outcome::Popup, false},
        {"a running download refuses", "net", true, true, false, true, Outcome::Downloading, false},
        {"a tap while entering a game does nothing", "net", true, false, false, false, Outcome::Nothing, false},
        {"an unknown id is ignored", "nowhere", true, false, false, true, Outcome::Nothing, false},
        {"offline, a download is needed", "dl", false, false, false, true, Outcome::InternetRequired, false},
        {"offline, a kept game plays from its copy", "dl", false, false, true, true, Outcome::Entered, true},
        {"offline, no offline support refuses", "net", false, false, false, true, Outcome::InternetRequired, false},
        {"offline, no download and offline support", "free", false, false, false, true, Outcome::Entered, false},
        {"online, a kept game still plays its copy", "dl", true, false, true, true, Outcome::Entered, true},
        {"online, a plain game", "net", true, false, false, true, Outcome::Entered, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& f = *this;
        f.platform->sent.clear();
        f.machine->goTos.clear();
        f.box->Hide();
        // Takes back the KeepOffline of an earlier row. It has to come before Enter, which reads
        // the list.
        GameSelectorOfflineController::WriteOfflineGames(f.e.GetPrefs(), {});
        f.store.SetHasInternetConnection(true);
        controller->Enter();  // selectable again, tiles unchanged, the offline list read anew
        // The locked condition is reached the real way: a first tap on "free" enters a game, and
        // the controller then accepts no further tap.
        if (!c.canSelect) controller->OnGameSelectorUIGameTileSelected("free");
        if (c.keptOffline) f.KeepOffline("dl");
        // Queues the first tile of the offline panel, which is enough to count as a running
        // download. The panel must hold at least one tile, because begin() is dereferenced.
        if (c.downloading) f.offline->offlineUI->GameTiles().begin()->second->SetInQueue();
        // The connection is cut only now, so that the preparation above, including the tap on
        // "free", runs online.
        f.store.SetHasInternetConnection(c.connected);
        // Starting from false means that a true flag afterwards comes from the tap under test.
        f.store.SetUseOfflineMode(false);
        // The preparation can itself send messages and record a GoTo, so both lists are emptied
        // again.
        f.platform->sent.clear();
        f.machine->goTos.clear();

        controller->OnGameSelectorUIGameTileSelected(c.id);

        const bool entered = !f.machine->goTos.empty();
        // Outcomes are compared as equalities, so a row also proves what did not happen. For Popup
        // there must be no GoTo, no downloading text and no internet text.
        EXPECT_EQ(entered, c.outcome == Outcome::Entered);
        EXPECT_EQ(controller->uiGameSelector->TileInfoPopupIsActive(), c.outcome == Outcome::Popup);
        const std::string shown = f.ShownMessage();
        EXPECT_EQ(shown.find("downloading") != std::string::npos, c.outcome == Outcome::Downloading) << shown;
        EXPECT_EQ(shown.find("internet connection") != std::string::npos, c.outcome == Outcome::InternetRequired)
            << shown;
        if (entered) {
            EXPECT_EQ(f.store.UseOfflineMode(), c.offlineFlag);
            // The host is told the same flag, spelled as a quoted word: "dl" played from its copy
            // sends "True", "net" played online sends "False".
            EXPECT_TRUE(f.Sent(std::string(R"("Message":"2","Value":")") + (c.offlineFlag ? "True" : "False")));
            EXPECT_EQ(f.data->GetGameIdSelected(), c.id);
        } else {
            // A refusal must send nothing to the host. The streamed front() is evaluated only when
            // the check fails, that is, when the list has an element.
            EXPECT_TRUE(f.platform->sent.empty()) << f.platform->sent.front();
        }
        // An open popup would carry over into the next row, which expects none.
        if (controller->uiGameSelector->TileInfoPopupIsActive())
            if (engine::SceneObject* popup = controller->uiGameSelector->tileInfoPopupTemp.Get()) popup->SetActive(false);
    }
}

// A game whose state has no scene is refused before anything changes, and stays selectable.
TEST_F(GameSelectorControllerTest, AGameWithoutASceneIsRefusedAndStaysSelectable) {
    // The machine's hasState accepts "Game" alone, so this key names a state it does not have.
    data->stateKeysById["net"] = "Elsewhere";
    controller->OnGameSelectorUIGameTileSelected("net");
    EXPECT_TRUE(machine->goTos.empty());
    EXPECT_TRUE(platform->sent.empty());
    EXPECT_TRUE(controller->CanSelectGame());
    // The id is still empty, so the refusal comes before the selection is stored.
    EXPECT_EQ(data->GetGameIdSelected(), "");
    controller->OnGameSelectorUIGameTileSelected("free");
    EXPECT_EQ(machine->goTos, std::vector<std::string>{"Game"});
}

TEST_F(GameSelectorControllerTest, HostMessagesAndAnalyticsOfTheSelector) {
    controller->OnGameSelectorUIGameTileSelected("net");
    // The order is part of the check: two host messages, then the analytics event. ASSERT stops
    // the test before the indexing below could run past the end.
    ASSERT_EQ(platform->sent.size(), 3u);
    EXPECT_NE(platform->sent[0].find(R"("SwiftMessageType":4)"), std::string::npos) << platform->sent[0];
    EXPECT_NE(platform->sent[1].find(R"("SwiftMessageType":5,"Payload":{"Message":"net"})"), std::string::npos)
        << platform->sent[1];
    // The session is filed under the state key "Game", not under the game id "net". Its value is
    // not known beforehand, so it is read back and spliced into the expected text.
    const std::string session = *data->GetSessionId("Game");
    EXPECT_NE(platform->sent[2].find(R"("eventName":"spawnedGame","properties":{"gameId":"net","path":"tile","gameSessionId":")" +
                                     session + R"(","loadStage":"sceneLoading","duration":0)"),
              std::string::npos)
        << platform->sent[2];

    platform->sent.clear();
    // Read before the toggle, because the expected value is the inverse of the stored setting and
    // not the argument. With sound on, passing true still has to report "False" to the host and
    // false to analytics.
    const bool sound = data->GetAudioToggle();
    controller->OnGameSelectorUIAudioToggled(true);
    controller->OnGameSelectorUIARModeToggled(true);
    controller->OnGameSelectorUISettingsMenuToggled(true);
    controller->OnGameSelectorUIOfflineModeToggled(false);
    const std::string soundText = sound ? "False" : "True";
    const std::string soundBool = sound ? "false" : "true";
    // Four calls give five messages, since the audio toggle sends both a host message and an
    // event.
    ASSERT_EQ(platform->sent.size(), 5u);
    EXPECT_NE(platform->sent[0].find(R"("Message":"5","Value":")" + soundText + "\""), std::string::npos);
    EXPECT_NE(platform->sent[1].find(R"("toggle":"sound","enabled":)" + soundBool), std::string::npos);
    EXPECT_NE(platform->sent[2].find(R"("toggle":"ar","enabled":)" + std::string(data->GetARToggle() ? "true" : "false")),
              std::string::npos);
    EXPECT_NE(platform->sent[3].find(R"("toggle":"settings","enabled":true)"), std::string::npos);
    EXPECT_NE(platform->sent[4].find(R"("eventName":"tappedButtonInSelector","properties":{"button":"offline"})"),
              std::string::npos);
    // The panel opens although the handler was passed false.
    EXPECT_TRUE(offline->IsUIVisible());

    // Back closes the offline panel first; only then is it a quit request.
    controller->DoClickPlatformBack();
    EXPECT_FALSE(e.QuitRequested());
    // Lets frames pass so the panel can finish closing before the second press.
    e.Step(20);
    controller->DoClickPlatformBack();
    EXPECT_TRUE(e.QuitRequested());

    platform->sent.clear();
    controller->Exit();
    e.Step(30);
    ASSERT_FALSE(platform->sent.empty());
    // Only the last message is checked, as leaving may send others before it.
    EXPECT_NE(platform->sent.back().find(R"("Message":"0","Value":"False")"), std::string::npos);
}

}  // namespace
}  // namespace selector
