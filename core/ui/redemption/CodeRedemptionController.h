#pragma once
#include <memory>
#include <string>

#include "core/ComponentSetup.h"
#include "engine/core/Ref.h"

namespace backend {
class CodeRedemptionDataManager;
struct PayloadCodeRedemption;
}  // namespace backend

namespace core {

class CodeRedemptionRewardUI;
class CodeRedemptionUI;
class ICodeRedemptionAvatarSteps;

// Links the entry panel, the reward panel and the data manager for the screen that offers code
// redemption (the avatar creator): a submitted code goes to the backend; a redeemed one unlocks
// its part and opens the reward; a rejected one shows why on the entry panel; a failed request
// shows the app's "oops" message box. Every answer and the closing of the entry are reported
// to analytics as "codeRedemption".
class CodeRedemptionController : public ComponentSetup {
public:
    CodeRedemptionController() = default;
    // Defined where the referenced types are complete (clones copy the references).
    CodeRedemptionController(const CodeRedemptionController& other);

    // Scene-set: the two panels.
    engine::Ref<CodeRedemptionUI> _codeRedemptionUI;
    engine::Ref<CodeRedemptionRewardUI> _codeRedemptionRewardUI;

    // The manager to use; without one, set-up takes the app data manager's.
    void SetDataManager(backend::CodeRedemptionDataManager* manager);
    backend::CodeRedemptionDataManager* GetDataManager() const;
    // The avatar creator's part of a redemption; null: the placeholder steps (nothing unlocked,
    // no picture, the backend's part name). Not owned.
    void SetAvatarSteps(ICodeRedemptionAvatarSteps* steps) { _avatarSteps = steps; }

    // Both panels set up and hidden, the entry's texts translated, and this controller's handlers
    // added to the entry panel and the data manager.
    void Setup() override;
    // Removes exactly the handlers `Setup` added, then cleans up both panels. Harmless when repeated.
    void Cleanup() override;

    // The creator's promotion-code button: the entry panel, cleared.
    void ShowCodeRedemption();

    void DoClickSubmit(const std::string& code);
    void DoClickClose();
    void DoValidateCouponCodeSuccess(std::shared_ptr<backend::PayloadCodeRedemption> answer);
    void DoValidateCouponCodeError();

private:
    void SendAnalytics(const char* button, bool alreadyRedeemed, bool isSuccess) const;

    engine::Ref<backend::CodeRedemptionDataManager> _dataManager;
    ICodeRedemptionAvatarSteps* _avatarSteps = nullptr;
    bool _isBound = false;
};

}  // namespace core
