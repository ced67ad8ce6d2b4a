#pragma once
// The first-time and preview states on the collectible fixture's scene, with the panels the
// tutorial play adds: the paged help, the inventory, the gift box, the swipe-toss hint, the home
// button and the preview panel with its trailer.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ISceneStatesController.h"
#include "core/testing/FakeSceneStatesController.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "location/ui/GoToHomepageUI.h"
#include "meta/ui/CollectibleCollectionFlowController.h"
#include "meta/ui/GiftBoxUI.h"
#include "meta/ui/InventoryPanelUI.h"
#include "meta/ui/TutorialUI.h"
#include "session/states/firsttime/GameFirstTimeState.h"
#include "session/states/preview/GamePreviewState.h"
#include "session/states/preview/PreviewModeUI.h"
#include "session/states/preview/PreviewTrailerUI.h"
#include "session/states/tutorial/SwipeTossTutorialUI.h"
#include "session/tests/collectible/CollectibleStateFixture.h"
#include "tutorials/TutorialRenderer.h"
#include "tutorials/TutorialSequencer.h"

namespace session::tutorialtest {

using namespace session::collectibletest;

using RecordingSceneStates = core::FakeSceneStatesController;

class TutorialScene : public TestScene {
public:
    tutorials::TutorialSequencer* sequencer = nullptr;
    tutorials::TutorialSequencer* GetTutorialSequencer() const override { return sequencer; }
};

// The states with the game's fixed collectible and their steps within reach.
class TestFirstTimeState : public GameFirstTimeState {
public:
    std::string _previewCollectibleId() const override { return kCollectible; }
    using GameFirstTimeState::DoClickedMapButton;
    using GameFirstTimeState::GoToBackState;
    meta::CollectibleCollectionFlowController* Flow() const { return collectibleCollectionFlowController.get(); }
};

class TestPreviewState : public GamePreviewState {
public:
    std::string _previewCollectibleId() const override { return kCollectible; }
    using GamePreviewState::DoApplicationPause;
    using GamePreviewState::GoToBackState;
    meta::CollectibleCollectionFlowController* Flow() const { return collectibleCollectionFlowController.get(); }
};

template <class S>
struct TutorialStateTest : CollectibleStateTest {
    TutorialScene tutorialScene;
    RecordingSceneStates* sceneStates = nullptr;
    meta::TutorialUI* pages = nullptr;
    meta::InventoryPanelUI* inventory = nullptr;
    meta::GiftBoxUI* giftBox = nullptr;
    SwipeTossTutorialUI* hint = nullptr;
    location::GoToHomepageUI* home = nullptr;
    PreviewModeUI* preview = nullptr;
    PreviewTrailerUI* trailer = nullptr;
    S* tstate = nullptr;

    TutorialStateTest() {
        // The collectible fixture's own state makes way for the one under test.
        state->Cleanup();
        engine::Destroy(state->GetSceneObject());
        state = nullptr;
        // Its destruction cleans it up once more; that must not reach the panels added below.
        e.Step();

        // Two spendables with their gift amounts; the collectible needs both.
        game->spendableById["fda20a7e-4811-4ae5-8cc0-e8bf126c1989"]->GiftBoxAmount = 10;
        game->spendableById["108fc22f-f1a0-408c-b394-1debe1078661"]->GiftBoxAmount = 5;
        game->spendables = {game->spendableById["fda20a7e-4811-4ae5-8cc0-e8bf126c1989"], game->spendableById["108fc22f-f1a0-408c-b394-1debe1078661"]};
        game->selectedCollectibleId.clear();

        sceneStates = engine::SceneObject::Create("SceneStates")->AddComponent<RecordingSceneStates>();
        controller.sceneStateController = sceneStates;

        engine::Transform* canvas = ui->GetTransform();
        pages = meta::TutorialUI::Create(canvas);
        inventory = meta::InventoryPanelUI::Create(canvas);
        giftBox = meta::GiftBoxUI::Create(canvas);
        home = location::GoToHomepageUI::Create(canvas);
        hint = MakePanel<SwipeTossTutorialUI>("SwipeToss", canvas);
        preview = MakePanel<PreviewModeUI>("PreviewMode", canvas);
        preview->buttonLogin = engine::SceneObject::Create("Login")->AddComponent<engine::Button>();
        preview->buttonExit = engine::SceneObject::Create("Exit")->AddComponent<engine::Button>();
        trailer = MakePanel<PreviewTrailerUI>("Trailer", preview->GetTransform());
        trailer->videoImage = engine::SceneObject::Create("VideoImage")->AddComponent<engine::RawImage>();
        trailer->_buttonSignUp = engine::SceneObject::Create("SignUp")->AddComponent<engine::Button>();
        preview->uiPreviewTrailer = trailer;
        for (core::TweenUI* p : std::vector<core::TweenUI*>{pages, inventory, giftBox, home, hint, preview})
            p->Setup();
        inventory->Init({{"Spendables", game->spendables}});
        // The player taps the gift box at once: it stops wobbling on its first frame.
        giftBox->DoOpenButtonClicked();
        ui->SetTutorial(pages);
        ui->SetInventoryPanel(inventory);
        ui->SetGiftBox(giftBox);
        ui->SetGoToHomepage(home);
        ui->SetSwipeTossTutorial(hint);
        ui->SetPreviewMode(preview);

        tutorialScene.ui = ui;
        tutorialScene.sequencer = engine::SceneObject::Create("Sequencer")->AddComponent<tutorials::TutorialSequencer>();
        machine->scene = &tutorialScene;

        engine::SceneObject* root = engine::SceneObject::Create("Root3dTutorial");
        tstate = engine::SceneObject::Create("TutorialState")->AddComponent<S>();
        tstate->SetRoot3d(root->GetTransform());
        tstate->SetStateController(machine);
        tstate->Setup();
    }

    ~TutorialStateTest() override {
        if (tstate) tstate->Cleanup();
    }

    // Enters, closes the intro pages and lets the spawn, the gift box and its answer run.
    void EnterAndPlayToTheUsePanel() {
        tstate->EnterState();
        ASSERT_TRUE(StepUntil([&] { return pages->IsVisible() && !pages->IsTweening(); }));
        pages->DoClickCloseButton();
        ASSERT_TRUE(StepUntil([&] { return usePanel->IsVisible() && !usePanel->IsTweening(); }));
    }

    // Uses every unit the collectible needs.
    void UseEverySpendable() {
        for (const char* id : {"fda20a7e-4811-4ae5-8cc0-e8bf126c1989", "fda20a7e-4811-4ae5-8cc0-e8bf126c1989", "108fc22f-f1a0-408c-b394-1debe1078661"}) usePanel->OnSpendableUsed(id);
        usePanel->OnAllSpendablesDepleted();
    }

    size_t EventCount(const std::string& name) const { return platform->Containing("\"" + name + "\"").size(); }
};

}  // namespace session::tutorialtest
