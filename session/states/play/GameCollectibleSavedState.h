#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "location/ui/GoBackUI.h"
#include "session/states/collectible/GameCollectibleState.h"

namespace session {

// A replay of a collectible play for recording a video: no spendables check, no use-spendables
// panel, no transaction and no collection flow. It leaves through the go-back button's
// exit-to-record prompt, a collect, or a finished recording; the recording panel reaches it
// through the three recording entry points.
class GameCollectibleSavedState : public GameCollectibleState {
public:
    std::string StateKey() const override { return "COLLECTIBLE_SAVED"; }

    // The recording panel's entry points.
    void DoRecordingCompositionStarted();
    void DoRecordingCompositionReady(const std::string& recordingPath, int clipCount);
    void DoHideManualRecordUI();

protected:
    void SetupState() override;
    void CleanupState() override;
    void DoClickPlatformBack() override;
    void PresentExitUIDone() override;
    void SendSpentTimeInGameAnalytic() override;
    void DoStartGame() override;
    void CheckForRequiredSpendables() override;
    void ShowUseSpendablesPanel() override;
    void Outro() override;

    void DoGoBackClicked();

    engine::Ref<location::GoBackUI> goBack;
};

}  // namespace session
