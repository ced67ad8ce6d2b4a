/*
 * Runs its process and leaves for the homepage in one go, and gathers the analytics for a tapped
 * reaction button and a finished video. Both senders fill a payload from whichever managers are
 * available and hand it to the platform service. A missing manager leaves its fields at the
 * payload's defaults, and without a platform service nothing is sent.
 */
#include "session/states/play/GameReactionState.h"

#include "core/IAppController.h"
#include "core/IAppDataManager.h"
#include "core/IGameDataManager.h"
#include "core/IUserGameDataManager.h"
#include "host/analytics/CreatedVideoPayload.h"
#include "host/analytics/TappedButtonInReactionPayload.h"
#include "host/platform/IPlatformService.h"
#include "video/data/ManualRecordInfo.h"
#include "video/data/ReactionRecordInfo.h"

namespace session {

void GameReactionState::StartProcess() {
    // Enters (and its game ends at once), then leaves for the homepage.
    GameState::StartProcess();
    // Lands in the override below, which takes the base's own back step first and then asks for
    // the homepage.
    GoToBackState();
}

void GameReactionState::GoToBackState() {
    GameState::GoToBackState();
    GoToHomepageState();
}

void GameReactionState::SendAnalyticTappedButtonInReaction(const std::string& analyticsButton) {
    host::IPlatformService* platform = _platformService();
    if (!platform) return;
    host::TappedButtonInReactionPayload payload;
    if (core::IAppDataManager* data = _appDataManager()) {
        payload.gameSessionId = data->GetSessionId("Game");
        payload.gameId = data->GetGameIdSelected();
        payload.video_id = data->GeneratUniqueId("videoSession");
    }
    // Set outside the manager check, so the tap is still reported with its button when there is no
    // data manager.
    payload.button = analyticsButton;
    platform->SendPayloadAnalytic(payload);
}

void GameReactionState::SendAnalyticCreatedVideo(const video::ReactionRecordInfo& info) {
    host::IPlatformService* platform = _platformService();
    if (!platform) return;
    host::CreatedVideoPayload payload;
    if (core::IAppDataManager* data = _appDataManager()) {
        payload.gameSessionId = data->GetSessionId("Game");
        payload.gameId = data->GetGameIdSelected();
        payload.videoSessionId = data->GetSessionId("Video");
        payload.isAR = data->IsArAllowed();
    }
    if (IUserGameDataManager* user = _userGameDataManager()) {
        payload.enterScreen = user->AnalyticCreateVideoScreen();
        payload.collectibleTransactionId = user->GetLastTransactionCollectibleId();
    }
    if (IGameDataManager* game = _gameDataManager()) {
        payload.collectibleId = game->SelectedCollectibleId();
        payload.recordingGameClipCount = game->RecordedVideo().clipCount;
    }
    // Two clip counts travel in one payload: the game's comes from the recorded video in the game
    // data, the reaction's from the caller's info.
    payload.hasAddedReaction = info.hasReaction;
    payload.recordingReactionClipCount = info.clipCount;
    platform->SendPayloadAnalytic(payload);
}

}  // namespace session
