/*
 * Turns a finished recording into what the host receives. HandOverClip makes two copies of the
 * clip under fixed names in its own folder and removes the source only once both exist. The
 * remaining methods hold no state: each builds one record or analytics payload from its arguments,
 * and those that name a game or session read the ids from the app data manager, which may be null.
 */
#include "avatar/creator/AvatarRecordingHandOver.h"

#include <filesystem>

#include "core/IAppDataManager.h"
#include "engine/core/Log.h"
#include "engine/services/FileUtil.h"

namespace avatar {

namespace {

// Keys handed to GetSessionId, so they have to match the names the sessions are stored under.
constexpr const char* kGameSession = "Game";
constexpr const char* kVideoSession = "Video";
constexpr const char* kGameSessionScreen = "gameSession";

// Flattens a null manager and a missing session to "", for the record message. The analytics
// payloads ask the manager themselves, so there an absent session stays nullopt instead of
// becoming an empty id.
std::string SessionId(const core::IAppDataManager* appData, const char* name) {
    if (!appData) return "";
    return appData->GetSessionId(name).value_or("");
}

std::string SelectedGameId(const core::IAppDataManager* appData) {
    return appData ? appData->GetGameIdSelected() : "";
}

// Copies `clip` to `target` through a temporary file beside it, so a failed copy never leaves a
// half-written file under the name the host reads.
bool CopyOver(const std::filesystem::path& clip, const std::filesystem::path& target) {
    // The suffix goes after the whole name, as in "Recording_Final.mp4.partial", which keeps the
    // temporary file in the target's folder and makes the last step a move within one directory.
    const std::filesystem::path temporary = target.string() + ".partial";
    // Clears what an interrupted earlier attempt may have left under the temporary name.
    engine::File::Delete(temporary);
    if (!engine::File::Copy(clip, temporary, true)) {
        engine::Debug::LogError("AvatarRecordingHandOver: could not copy the recording to " + temporary.string());
        engine::File::Delete(temporary);
        return false;
    }
    // This is the first step that touches the target, so any failure before it leaves an older
    // target as it was.
    if (!engine::File::Move(temporary, target, true)) {
        engine::Debug::LogError("AvatarRecordingHandOver: could not move the recording to " + target.string());
        engine::File::Delete(temporary);
        return false;
    }
    return true;
}

}  // namespace

bool AvatarRecordingHandOver::HandOverClip(const std::string& clipPath) {
    const std::filesystem::path clip(clipPath);
    if (clipPath.empty() || !engine::File::Exists(clip)) {
        engine::Debug::LogError("AvatarRecordingHandOver: no recording at \"" + clipPath + "\"");
        return false;
    }
    const std::filesystem::path folder = clip.parent_path();
    const std::filesystem::path finalCopy = folder / FinalVideoName;
    const std::filesystem::path game = folder / GameVideoName;
    // The second copy is attempted only after the first succeeded. If the second fails, the new
    // final copy stays in place and the clip is kept, so a repeated call can start from the same
    // source.
    if (!CopyOver(clip, finalCopy) || !CopyOver(clip, game)) return false;
    if (!engine::File::Exists(finalCopy) || !engine::File::Exists(game)) {
        engine::Debug::LogError("AvatarRecordingHandOver: the copies of the recording are missing");
        return false;
    }
    // A clip that already bears one of the fixed names is itself a result: for
    // "a/Recording_Game.mp4" the delete would remove the game copy just made. A failed delete is
    // only a warning, since both copies exist by then.
    if (clip != finalCopy && clip != game && !engine::File::Delete(clip))
        engine::Debug::LogWarning("AvatarRecordingHandOver: could not delete the recording " + clipPath);
    return true;
}

host::PayloadMessageRecord AvatarRecordingHandOver::RecordMessage(const engine::RectInt& rect,
                                                                  const std::optional<AvatarTandemoData>& tandemo,
                                                                  const core::IAppDataManager* appData) {
    host::PayloadMessageRecord message;
    message.Message = "5";
    message.GameSessionId = SessionId(appData, kGameSession);
    message.gameId = SelectedGameId(appData);
    message.hasAddedReaction = false;
    message.isTandemo = tandemo.has_value();
    if (tandemo) {
        message.tandemoUserId = tandemo->userId;
        message.tandemoVideoId = tandemo->videoId;
        message.tandemoUsername = tandemo->username;
    }
    // The order is x, y, width, height: a rect at (10, 20) sized 300 by 400 gives [10, 20, 300,
    // 400]. It is filled in without a collaboration too.
    message.tandemoRect = std::vector<int32_t>{rect.x, rect.y, rect.width, rect.height};
    return message;
}

host::CreatedVideoPayload AvatarRecordingHandOver::CreatedVideo(const CreatedVideoValues& values,
                                                                const core::IAppDataManager* appData) {
    host::CreatedVideoPayload payload;
    // Without a manager the session id is left unset rather than empty.
    payload.gameSessionId = appData ? appData->GetSessionId(kGameSession) : std::nullopt;
    payload.gameId = SelectedGameId(appData);
    payload.enterScreen = values.navigatedToRecording ? host::CreatedVideoPayload::Values::Screen::avatarGameSelector
                                                      : host::CreatedVideoPayload::Values::Screen::avatarProfile;
    payload.hasAddedReaction = false;
    payload.videoSessionId = appData ? appData->GetSessionId(kVideoSession) : std::nullopt;
    // The clip counts are fixed at one game clip and no reaction clip, in step with
    // hasAddedReaction being false above.
    payload.recordingGameClipCount = 1;
    payload.recordingReactionClipCount = 0;
    payload.isAR = values.isAR;
    payload.avatarIds = values.avatarIds;
    payload.avatarAnimationIds = values.avatarAnimationIds;
    payload.avatarBackgroundId = values.avatarBackgroundId;
    payload.tandemo = values.tandemo;
    return payload;
}

host::ViewedEnvironmentPayload AvatarRecordingHandOver::ViewedEnvironment(bool planeDetected, bool brightenMessage,
                                                                          bool arMode,
                                                                          const core::IAppDataManager* appData) {
    host::ViewedEnvironmentPayload payload;
    payload.gameSessionId = appData ? appData->GetSessionId(kGameSession) : std::nullopt;
    payload.gameId = SelectedGameId(appData);
    payload.screen = kGameSessionScreen;
    payload.itemType = "collectible";
    payload.planeDetected = planeDetected;
    payload.brightenMessage = brightenMessage;
    payload.arMode = arMode;
    return payload;
}

host::StartedGamePayload AvatarRecordingHandOver::StartedGame(bool brightenMessage, bool arMode,
                                                              const core::IAppDataManager* appData) {
    host::StartedGamePayload payload;
    payload.gameSessionId = appData ? appData->GetSessionId(kGameSession) : std::nullopt;
    payload.gameId = SelectedGameId(appData);
    payload.screen = kGameSessionScreen;
    payload.arMode = arMode;
    payload.brightenMessage = brightenMessage;
    return payload;
}

host::TappedButtonInCustomBackgroundPayload AvatarRecordingHandOver::CustomBackground(const std::string& button,
                                                                                      int captureCount) {
    host::TappedButtonInCustomBackgroundPayload payload;
    payload.button = button;
    payload.captureCount = captureCount;
    return payload;
}

}  // namespace avatar
