// The loading games of the start-up answer the avatar data manager's new-player flag: a new
// avatar player is held on the loading screen by back, a returning one is offered the way out.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "avatar/model/AvatarDataManager.h"
#include "core/testing/FakeAppDataManager.h"
#include "core/ui/messages/MessageBoxUI.h"
#include "core/ui/messages/MessageBoxYesNoUI.h"
#include "core/ui/scenes/LoadingGameUI.h"
#include "core/ui/tests/PromptTestSupport.h"
#include "engine/ui/RectTransform.h"
#include "selector/loading/TicTacToeLoadingGame.h"
#include "selector/loading/TicTacToeUI.h"

using engine::SceneObject;

namespace {

// Extends the prompt scene with an app data manager that hands out a real avatar data manager, so
// a test sets the new-player flag on the same object that the loading game is led to through the
// controller.
struct LoadingBack : coreuitest::PromptScene {
    avatar::AvatarDataManager* avatarData = nullptr;

    void SetUp() override {
        PromptScene::SetUp();
        auto* data = SceneObject::Create("AppData")->AddComponent<core::FakeAppDataManager>();
        avatarData = SceneObject::Create("AvatarData")->AddComponent<avatar::AvatarDataManager>();
        data->avatarDataManager = avatarData;
        app.controller.appDataManager = data;
    }
};

TEST_F(LoadingBack, BackOnAFinishedLoadOffersTheWayOutOnlyToAReturningAvatarPlayer) {
    struct Case {
        const char* name;
        bool newAvatarUser;
        bool exitOffered;
    };
    // The flag and the expected offer are opposites: with true, back must show the plain message
    // box and leave the yes/no box hidden; with false it is the other way round.
    const Case cases[] = {{"new avatar player", true, false}, {"returning avatar player", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        avatarData->SetIsNewAvatarUser(c.newAvatarUser);
        SceneObject* canvas = SceneObject::CreateWith<engine::RectTransform>("Canvas");
        auto* panel = selector::TicTacToeUI::Create(canvas->GetTransform());
        auto* game = SceneObject::Create("LoadingGame")->AddComponent<selector::TicTacToeLoadingGame>();
        game->SetLoadingGameUI(panel);
        game->Setup();
        game->StartedLoading();
        e.Step(10);
        game->FinishedLoading();
        e.Step(2);
        app.PressBack();
        e.Step(10);
        EXPECT_EQ(manager->GetMessageBoxYesNoUI()->IsVisible(), c.exitOffered);
        EXPECT_EQ(manager->GetMessageBoxUI()->IsVisible(), !c.exitOffered);
        // Both boxes belong to the scene that the two cases share, so the one left open by the
        // first case would still count as visible in the second.
        manager->GetMessageBoxUI()->Hide();
        manager->GetMessageBoxYesNoUI()->Hide();
        // The game and its canvas go before the next case builds its own, so that a single loading
        // game is there to answer the next back press.
        game->Cleanup();
        engine::DestroyImmediate(game->GetSceneObject());
        engine::DestroyImmediate(canvas);
        e.Step(2);
    }
}

}  // namespace
