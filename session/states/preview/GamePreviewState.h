#pragma once
#include <memory>
#include <string>

#include "session/states/tutorial/GameCollectibleTutorialState.h"

namespace session {

class PreviewModeUI;

// "PREVIEW": a guest plays the game's fixed first collectible as in the collectible tutorial, but
// nothing reaches the backend from here: the gift box records nothing and the collectible's
// transaction is an empty local answer; the collection flow runs in its preview form. The preview
// panel offers login and exit, a tap on a spendable in the inventory plays the sign-up trailer,
// and every way out leads to the game selector.
class GamePreviewState : public GameCollectibleTutorialState {
public:
    std::string StateKey() const override { return "PREVIEW"; }

protected:
    std::string _viewVisit() const override { return "preview"; }
    std::string _itemCollectionMessageFormat() const override { return "override this message"; }
    PreviewModeUI* _previewMode() const;

    void SetupState() override;
    void CleanupState() override;
    void GotoNextState() override;
    void GoToBackState() override;
    void PresentExitUIDone() override;
    void DoStartGame() override;
    void GoToApplicationPauseState() override;
    using GameCollectibleTutorialState::RequestCollectibleTransaction;
    void RequestCollectibleTransaction() override;
    void RequestCollectibleTransactionDone() override;
    void DoCollectibleCollectionFlow(bool isPreview) override;
    using GameCollectibleTutorialState::DoCollectibleCollectionFlow;
    void RequestFreeTokensSpendableTransaction() override;

    virtual void DoClickedSpendable(const std::string& spendableId);
    virtual void DoClickSignUp();
    virtual void DoClickedLogin();
    virtual void DoClickedExit();
    virtual void PlayDemoVideo();
    virtual void StopDemoVideo();

    void SendTappedExitButtonAnalytic();

private:
    bool _inventoryBound = false;
    bool _previewBound = false;
};

}  // namespace session
