#pragma once
#include <optional>
#include <string>
#include <vector>

#include "avatar/model/AvatarTandemoData.h"
#include "engine/math/RectInt.h"
#include "host/analytics/CreatedVideoPayload.h"
#include "host/analytics/StartedGamePayload.h"
#include "host/analytics/TappedButtonInCustomBackgroundPayload.h"
#include "host/analytics/ViewedEnvironmentPayload.h"
#include "host/messages/PayloadMessageRecord.h"

namespace core {
class IAppDataManager;
}

namespace avatar {

// What the avatar scene hands the host for a finished recording: the two copies of the clip it
// reads under fixed names, the record message and the analytics of the record screen.
class AvatarRecordingHandOver {
public:
    static constexpr const char* FinalVideoName = "Recording_Final.mp4";
    static constexpr const char* GameVideoName = "Recording_Game.mp4";

    // Copies the clip to "Recording_Final.mp4" and then "Recording_Game.mp4" in its folder, each
    // written under a temporary name and renamed over an older file, and deletes the clip once
    // both exist. On any file error: logged, false, the clip kept (an older copy stays whole).
    static bool HandOverClip(const std::string& clipPath);

    // The record message ("5"): the collaboration's ids (null without one) and always the four
    // integers of `rect`.
    static host::PayloadMessageRecord RecordMessage(const engine::RectInt& rect,
                                                    const std::optional<AvatarTandemoData>& tandemo,
                                                    const core::IAppDataManager* appData);

    struct CreatedVideoValues {
        std::string avatarIds;  // the outfit record's JSON text
        std::vector<std::string> avatarAnimationIds;
        std::string avatarBackgroundId;
        bool isAR = false;
        bool navigatedToRecording = false;  // the host opened the record screen directly
        bool tandemo = false;
    };
    static host::CreatedVideoPayload CreatedVideo(const CreatedVideoValues& values,
                                                  const core::IAppDataManager* appData);
    static host::ViewedEnvironmentPayload ViewedEnvironment(bool planeDetected, bool brightenMessage, bool arMode,
                                                            const core::IAppDataManager* appData);
    static host::StartedGamePayload StartedGame(bool brightenMessage, bool arMode,
                                                const core::IAppDataManager* appData);
    // `button` is "start", "back", "capture", "delete" or "confirm".
    static host::TappedButtonInCustomBackgroundPayload CustomBackground(const std::string& button, int captureCount);
};

}  // namespace avatar
