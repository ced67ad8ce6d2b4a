/*
 * Plays the preview chapter and closes it with a single game-over screen. SetupState binds the
 * flow's events, SetupCollectibleObject wires the manager and points its outro at DoOutro, and
 * DoOutro queues and runs the screen. The player's choice there comes back through the bound
 * handlers, which report the tap; completing or replaying then calls OutroDone.
 */
#include "chapters/game/states/TumbraPreviewState.h"

#include <memory>

#include "chapters/scene/TumbraAnalytics.h"
#include "chapters/scene/postgame/CollectibleCollectionFlowUITumbra.h"
#include "chapters/scene/postgame/TumbraPostgameGameOverUI.h"
#include "engine/core/Log.h"
#include "host/analytics/TappedButtonInTumbraPayload.h"
#include "session/ui/IGameSceneUI.h"

namespace chapters {

using Tapped = host::TappedButtonInTumbraPayload;

// Null both when there is no scene UI and when its flow is of another type, so SetupState skips
// the binding and DoOutro takes its fallback.
CollectibleCollectionFlowUITumbra* TumbraPreviewState::TumbraFlow() const {
    session::IGameSceneUI* ui = _gameSceneUI();
    return ui ? dynamic_cast<CollectibleCollectionFlowUITumbra*>(ui->GetCollectibleCollectionFlowUI()) : nullptr;
}

void TumbraPreviewState::SetupState() {
    TumbraChapterPlay::SetupState();
    // Each flow event holds one handler: these replace the chapter play state's.
    if (CollectibleCollectionFlowUITumbra* flow = TumbraFlow()) {
        // Plain assignment, so the base's set-up must run first or it would overwrite these
        // handlers.
        flow->OnOutroFlowCompleted = engine::Bind(this, &TumbraPreviewState::OnOutroCompleted);
        flow->OnReturnToHomepageSelected = engine::Bind(this, &TumbraPreviewState::OnOutroReturnToHomepage);
        flow->OnPlayAgainSelected = engine::Bind(this, &TumbraPreviewState::OnOutroReplayCurrent);
    }
}

void TumbraPreviewState::DoStartGame() {
    TumbraChapterPlay::DoStartGame();
    StartRoutine(WaitThenStartChapter());
}

void TumbraPreviewState::SetupCollectibleObject() {
    TumbraChapterPlay::SetupCollectibleObject();
    TumbraCollectibleObject* object = ChapterObject();
    location::LocationGameManager* manager = object ? object->LocationGameManager() : nullptr;
    if (manager) {
        // Wired before the manager's set-up, which the chapter's initialisation runs. The chapter
        // level and environment keep the manager's own defaults.
        WireChapterManager(*manager);
        manager->SetUseLegacyOutroFlow(false);
        manager->OnOutro = engine::Bind(this, &TumbraPreviewState::DoOutro);
    }
    // Runs even when no manager was found; only the wiring above depends on one.
    InitChapterObject();
}

void TumbraPreviewState::DoOutro(bool /*isWin*/) {
    CollectibleCollectionFlowUITumbra* flow = TumbraFlow();
    if (!flow) {
        engine::Debug::LogError("Tumbra collection flow UI is not of correct type!");
        // With no flow, no button could ever end the outro, so it is ended here to keep the
        // session from hanging.
        OutroDone();
        return;
    }
    // Won or lost, a guest sees the one game-over screen of a preview.
    auto over = std::make_shared<TumbraPostgameGameOverUI::TumbraOutroUIDataGameOver>();
    over->IsPreviewMode = true;
    flow->AddOutroScreen(over);
    // Runs the queued screens, so the game-over screen has to be added before this call.
    flow->ExecuteScreens(false);
}

void TumbraPreviewState::OnOutroCompleted(const std::string& screen) {
    SendTappedButtonInTumbra(screen, Tapped::Values::Button::Next);
    OutroDone();
}

void TumbraPreviewState::OnOutroReturnToHomepage(const std::string& screen) {
    SendTappedButtonInTumbra(screen, Tapped::Values::Button::BackHome);
}

void TumbraPreviewState::OnOutroReplayCurrent(const std::string& screen) {
    SendTappedButtonInTumbra(screen, Tapped::Values::Button::PlayAgain);
    OutroDone();
}

}  // namespace chapters
