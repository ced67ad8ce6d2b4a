/*
 * Assembles a chapter that tests can steer and watch. ChapterApp::Install comes first, with an
 * engine current, then TestChapter::Build, which needs the installed app for its panels, and then
 * Start. The HUD and the gameplay write a line to a shared trace and, apart from damage, pass the
 * call on to their base class, so the real behaviour runs as well. The raw pointers in both
 * structs refer to objects of the engine's scene, so they are good only while those objects live.
 */
#pragma once
// A chapter for the tests, on the chapter bases: a manager, a gameplay the test wins, loses and
// damages, the chapter HUD (noting what the gameplay asks of it) with its potion panel, the chapter
// intro and outro panels, the heroine
// and a demon manager; the app around it (signed in or a guest, the player's stock, the chapter
// game's data with its level-up tutorials) and a chapter scene whose UI may hold the spendables
// tutorial panel. The location tests' owner listens to the manager as the chapter state does.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/offline/OfflineManager.h"
#include "backend/payloads/PayloadTransactionCollectible.h"
#include "backend/payloads/TumbraLevelUpTutorialDef.h"
#include "chapters/core/DemonManager.h"
#include "chapters/core/INiraLocationGameUIs.h"
#include "chapters/core/LocateObjectPrompt.h"
#include "chapters/core/Nira.h"
#include "chapters/core/NiraLocationGameIntroUI.h"
#include "chapters/core/NiraLocationGameManager.h"
#include "chapters/core/NiraLocationGameOutroUI.h"
#include "chapters/core/NiraLocationGameplayUI.h"
#include "chapters/core/NiraLocationGameplay.h"
#include "chapters/core/NiraWardrobe.h"
#include "chapters/core/abilities/PotionHealthSpendableAbility.h"
#include "chapters/data/ILocationGameData.h"
#include "chapters/data/NiraConstants.h"
#include "chapters/data/TumbraDataCollectible.h"
#include "chapters/data/TumbraDataManager.h"
#include "chapters/scene/HealthPotionUI.h"
#include "chapters/scene/TumbraSceneUI.h"
#include "core/ComponentSetup.h"
#include "core/ISceneController.h"
#include "core/testing/FakeAppDataManager.h"
#include "core/testing/FakeSceneStatesController.h"
#include "core/testing/FakeUserGameDataManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "location/core/LocationGameplayUI.h"
#include "location/core/tests/TestLocationGame.h"
#include "location/ui/LocationGameIntroUI.h"
#include "location/ui/LocationGameOutroUI.h"
#include "location/ui/SpendablesTutorialPanel.h"
#include "session/data/DataSpendable.h"
#include "session/scene/IGameSceneController.h"

namespace chapters::test {

using Trace = std::vector<std::string>;

// The chapter HUD with its health-potion panel, noting what the gameplay asks of it.
class ChapterHUD : public NiraLocationGameplayUI {
public:
    // Null until Build assigns it. The overrides write through it without a check, so it has to be
    // set before the gameplay can call the HUD.
    Trace* trace = nullptr;

    void ShowSpendables() override {
        // Noted before the base call, here and in the other overrides, so whatever the base call
        // triggers appears later in the trace.
        trace->push_back("bar");
        NiraLocationGameplayUI::ShowSpendables();
    }
    void ShowLevelUpTutorial(const backend::TumbraLevelUpTutorialDef& tutorial) override {
        // Only the first monster is named: a tutorial for "monster0" and others gives "level-up
        // tutorial monster0". An empty list leaves the text with its trailing space.
        trace->push_back("level-up tutorial " + (tutorial.Monsters.empty() ? "" : tutorial.Monsters.front()));
        NiraLocationGameplayUI::ShowLevelUpTutorial(tutorial);
    }
    void HideLevelUpTutorial() override {
        trace->push_back("level-up tutorial hidden");
        NiraLocationGameplayUI::HideLevelUpTutorial();
    }
    void ShowHealthPotionUI(engine::Delegate<void(bool)> onDismiss) override {
        trace->push_back("potion panel");
        // The callback is moved into the real panel, so dismissing the panel still reaches the
        // gameplay.
        NiraLocationGameplayUI::ShowHealthPotionUI(std::move(onDismiss));
    }
};

// A gameplay whose outcome the test decides through flags, with damage reduced to one point of
// health a time. Its calls are noted in the trace before they take effect.
class ChapterGameplay : public NiraLocationGameplay {
public:
    Trace* trace = nullptr;
    // The heroine's outfit, put on her when she is made; none leaves her without a wardrobe.
    std::function<void(NiraWardrobe&)> dress;
    // Setting win or lose only changes what the checks answer; nothing happens until they are next
    // evaluated.
    bool win = false;
    bool lose = false;
    bool CheckWin() override { return win; }
    bool CheckLose() override { return lose; }
    void SpawnTutorialMonster(const std::string& monsterId) override {
        trace->push_back("tutorial monster " + monsterId);
        NiraLocationGameplay::SpawnTutorialMonster(monsterId);
    }
    void TutorialOver(Callback callback) override {
        // The state is read before the base call, which may change it, so the note tells whether
        // play was paused at the moment the tutorial ended.
        trace->push_back(IsGameActive() ? "tutorial over" : "tutorial over, paused");
        NiraLocationGameplay::TutorialOver(std::move(callback));
    }
    // Replaces the base behaviour and does not call it. Going from 1 health to 0 sets lose, which
    // is assigned before the evaluation so that the check sees it. Each hit overwrites a lose flag
    // set by the test, and without data it becomes false.
    void DoDamageNira(location::IInteractable*) override {
        trace->push_back("damage");
        if (data) data->AddHealth(-1);
        lose = data && data->GetHealth() <= 0;
        EvaluateWinLose();
    }
    void Win() override {
        trace->push_back("win");
        NiraLocationGameplay::Win();
    }
    void Lose() override {
        trace->push_back("lose");
        NiraLocationGameplay::Lose();
    }

protected:
    // Builds the player first and then the heroine, in place of spawning her from a template.
    // SetNira has to come before SetupNira, which works on the heroine that was set.
    void InteractablesSetup() override {
        SetupPlayer();
        engine::SceneObject* heroine = engine::SceneObject::Create("Nira");
        heroine->GetTransform()->SetParent(GetTransform(), false);
        // A local position, set after the parent, so the spawn offsets are measured from the
        // gameplay object.
        heroine->GetTransform()->SetLocalPosition({_niraSpawnOffsetX(), 0, _niraSpawnOffsetZ()});
        // The wardrobe is added and dressed before the Nira component, so it is complete on the
        // object when she is set up.
        if (dress) dress(*heroine->AddComponent<NiraWardrobe>());
        SetNira(heroine->AddComponent<Nira>());
        SetupNira();
    }
};

class ChapterIntro : public NiraLocationGameIntroUI {};

// The outro whose level-up the test may set without an experience step.
class ChapterOutro : public NiraLocationGameOutroUI {
public:
    bool leveledUp = false;
    // True if either the flag or the real experience says so; the flag can force a level-up but
    // cannot hide one.
    bool LeveledUp() const override { return leveledUp || NiraLocationGameOutroUI::LeveledUp(); }
};

// Also sets up the intro and outro panels, after the base has done its own part.
class ChapterManager : public NiraLocationGameManager {
protected:
    void UISetup() override {
        NiraLocationGameManager::UISetup();
        // The panels are held under another type, hence the cast. It gives null for an empty
        // reference or for a panel that is no LocationGameUI, and such a panel is skipped.
        for (const auto& panel : {uiIntro, uiOutro})
            if (auto* p = dynamic_cast<location::LocationGameUI*>(panel.Get())) p->Setup();
    }
};

// The running chapter scene: its UI is the chapter game's.
class ChapterScene : public core::ComponentSetup,
                     public virtual core::ISceneController,
                     public session::IGameSceneController {
public:
    // The only part of the scene that can hold something. The other getters answer null or no
    // value, so code run against this scene has to manage without them.
    TumbraSceneUI* ui = nullptr;
    std::optional<core::AppConstants::SceneData> GetCurrentSceneData() const override { return std::nullopt; }
    void Enter() override {}
    void Exit() override {}
    void SetStateController(core::ISceneStatesController*) override {}
    void SetExitImmediately(bool) override {}
    session::GameSceneUI* GetGameSceneUI() const override { return ui; }
    session::GameScene3D* GetGameScene3D() const override { return nullptr; }
    location::ARController* ArController() const override { return nullptr; }
    location::NonARController* NonARController() const override { return nullptr; }
    tutorials::TutorialSequencer* GetTutorialSequencer() const override { return nullptr; }
    tutorials::TutorialRenderer* GetTutorialRenderer() const override { return nullptr; }
    void NativeCoinShop() override {}
};

// Returns the scene it was given, which is null until Install assigns it.
class SceneStates : public core::FakeSceneStatesController {
public:
    core::ISceneController* scene = nullptr;
    core::ISceneController* GetSceneController() const override { return scene; }
};

// The app around a chapter: call with the test's engine current.
struct ChapterApp {
    // Supplies the controller, the canvas and the panels that the rest is attached to.
    location::test::LocationApp app;
    core::FakeAppDataManager* appData = nullptr;
    core::FakeUserGameDataManager* user = nullptr;
    TumbraDataManager* games = nullptr;
    std::unique_ptr<backend::OfflineManager> offline;
    ChapterScene* scene = nullptr;
    location::SpendablesTutorialPanel* spendablesPanel = nullptr;

    // Without the panel, spendablesPanel and the scene UI's reference to it keep their initial
    // values, for tests of a scene that has none.
    void Install(bool withPanel = true) {
        // Has to run first: the lines below fill in this app's controller and use its canvas.
        app.Install();
        engine::SceneObject* services = engine::SceneObject::Create("Services");
        appData = services->AddComponent<core::FakeAppDataManager>();
        user = appData->SetupUserGameDataManager<core::FakeUserGameDataManager>();
        games = services->AddComponent<TumbraDataManager>();
        appData->SetGameDataManager(games);
        app.controller.appDataManager = appData;
        // Owned by this struct and not by the scene, so it lives until the struct ends or a test
        // resets it.
        offline = std::make_unique<backend::OfflineManager>();
        offline->WhenEnabled();
        engine::SceneObject::Create("Main Camera")->AddComponent<engine::Camera>()->GetSceneObject()->SetTag(
            "MainCamera");

        engine::SceneObject* sceneObject = engine::SceneObject::Create("Scene");
        scene = sceneObject->AddComponent<ChapterScene>();
        auto* states = sceneObject->AddComponent<SceneStates>();
        // The scene is assigned before the states object goes to the controller, so whoever asks
        // the controller finds a scene.
        states->scene = scene;
        app.controller.sceneStateController = states;
        scene->ui = app.MakePanel<TumbraSceneUI>("TumbraSceneUI");
        if (withPanel) {
            spendablesPanel = location::SpendablesTutorialPanel::Create(app.canvas);
            spendablesPanel->Setup();
            // Set up first and then hidden, so the scene begins with the panel ready but not
            // showing.
            spendablesPanel->Hide();
            scene->ui->_spendablesTutorialPanelUI = spendablesPanel;
        }
    }

    // A signed-in player owns a few fireballs, so the play does not start paused for an offer.
    void SignIn(bool signedIn) {
        app.SignIn(signedIn);
        // The token follows the sign-in state in both directions: a guest gets an empty one and
        // returns before a name and stock are given.
        appData->SetAuthToken(signedIn ? "token" : "");
        if (!signedIn) return;
        appData->SetUserName("nira_fan");
        // Five is more than the one fireball that Build lists as required for the chapter.
        user->spendables.Set(FireballId(), 5);
    }
    // Looked up by type name, so the player's stock and the chapter's requirement use the same id.
    static std::string FireballId() {
        return NiraConstants::SpendableAbilities::GetSpendableIdFromSpendableType("Fireball");
    }

    // Appends to the tutorials already there. The numbers begin at 0 on every call, so
    // AddTutorials(2) gives "monster0" and "monster1", and calling it again repeats those names.
    void AddTutorials(int count) {
        for (int i = 0; i < count; ++i) {
            auto tutorial = std::make_shared<backend::TumbraLevelUpTutorialDef>();
            tutorial->Monsters = {"monster" + std::to_string(i)};
            games->LevelUpTutorials().push_back(tutorial);
        }
    }
};

// Keeps the parts of one chapter and the traces they write to. Build stores the addresses of both
// traces in those parts, so the struct must not be copied or moved afterwards and has to outlive
// the play.
struct TestChapter {
    Trace trace;
    location::test::Trace ownerTrace;
    location::test::TestOwner owner;
    // A checked reference, unlike the raw pointers below, so a test can ask whether the manager
    // still exists.
    engine::Ref<ChapterManager> manager;
    ChapterGameplay* gameplay = nullptr;
    ChapterHUD* hud = nullptr;
    ChapterIntro* intro = nullptr;
    ChapterOutro* outro = nullptr;
    // One data object, shared by the manager, the gameplay and the HUD, so a change made through
    // it is seen by all three.
    std::shared_ptr<TumbraDataCollectible> chapter = std::make_shared<TumbraDataCollectible>();

    struct Options {
        bool potion = true;
        int level = 0;
        int currentXP = 0;
        // The default is a function that does nothing, which differs from an empty one: the
        // heroine gets a wardrobe, only an unfilled one.
        std::function<void(NiraWardrobe&)> dress = [](NiraWardrobe&) {};
        LocateObjectPrompt* prompt = nullptr;
    };

    // The chapter object with its parts, given its level, set up and wired.
    void Build(ChapterApp& app, Options options) {
        owner.trace = &ownerTrace;
        engine::SceneObject* object = engine::SceneObject::Create("ChapterObject");
        manager = object->AddComponent<ChapterManager>();
        gameplay = object->AddComponent<ChapterGameplay>();
        // The trace and the outfit are set right after the component is added, well before Setup
        // can cause the heroine to be made.
        gameplay->trace = &trace;
        gameplay->dress = options.dress;
        manager->gameplay = gameplay;
        hud = app.app.MakePanel<ChapterHUD>("HUD");
        hud->trace = &trace;
        hud->_healthPotionUI = HealthPotionUI::Create(hud->GetTransform());
        gameplay->gameplayUI = hud;
        intro = app.app.MakePanel<ChapterIntro>("Intro");
        outro = app.app.MakePanel<ChapterOutro>("Outro");
        manager->uiIntro = intro;
        manager->uiOutro = outro;
        // Left out, the gameplay's potion reference is simply never assigned here.
        if (options.potion) gameplay->potion_Health = object->AddComponent<PotionHealthSpendableAbility>();
        chapter->SpendablesRequired.Set(ChapterApp::FireballId(), 1);
        hud->SetCollectibleDataAsset(chapter);
        manager->collectibleDataAsset = chapter;
        gameplay->SetCollectibleDataAsset(chapter);
        backend::PayloadExperienceInfo experience;
        experience.level = options.level;
        experience.currentXP = options.currentXP;
        // The next level is fixed at 100, so a currentXP of 60 leaves the player 40 short of it.
        experience.nextLevelXP = 100;
        manager->SetupChapterLevel(experience);
        manager->locateObjectPrompt = options.prompt;
        // Everything the manager holds, from gameplay and panels to data, level and prompt, is
        // assigned above this call. A new part belongs above it as well.
        manager->Setup();
        hud->Setup();
        // The owner listens last, so events raised during the setup itself do not appear in
        // ownerTrace.
        owner.Listen(*manager);
    }

    // Starts the play as the manager's step chain does, with a callback that notes the start.
    void Start() {
        // "started" is noted when the gameplay calls back, not when this method is called, so its
        // place in the trace shows what came before the start.
        gameplay->GameStart([this] { trace.push_back("started"); });
    }
};

}  // namespace chapters::test
