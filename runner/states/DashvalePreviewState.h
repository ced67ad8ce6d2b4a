#pragma once
#include <string>
#include <vector>

#include "runner/states/DashvaleCollectibleLocationState.h"

namespace runner {

// A guest's preview run on the fixed theme: nothing goes to the backend, the preview's summary
// offers the log-in, and the way out leads to the game selector.
class DashvalePreviewState : public DashvaleCollectibleLocationState {
public:
    static constexpr const char* _selectedCollectibleId = "94feb90f-d06b-4d21-8072-214587506cb6";
    static constexpr float _fakeAnswerDelay = 2;

    DashvalePreviewState();
    std::string StateKey() const override { return "PREVIEW"; }

protected:
    void SetupState() override;
    void CleanupState() override;
    void GotoNextState() override;
    using DashvaleCollectibleLocationState::RequestCollectibleTransaction;
    void RequestCollectibleTransaction() override;
    void RequestCollectibleTransactionDone() override;
    std::vector<std::string> GetAchievementsOverride() const override { return _previewAchievementsIds; }
    bool InitGameController() override;

    std::vector<std::string> _previewAchievementsIds;

private:
    engine::Ref<CollectibleCollectionFlowUIDashvale> _loginFlow;
};

}  // namespace runner
