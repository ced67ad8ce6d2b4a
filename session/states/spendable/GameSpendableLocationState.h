#pragma once
#include <memory>
#include <optional>
#include <string>

#include "backend/payloads/SpendableTransaction.h"
#include "engine/core/Ref.h"
#include "session/states/play/GamePlayState.h"

namespace engine {
class AudioSource;
}
namespace backend {
class IWebService;
class RequestTransactionSpendable;
struct PayloadTransactionSpendable;
}  // namespace backend
namespace location {
class GoToHomepageUI;
class SpendableCollectedUI;
}  // namespace location

namespace session {

class SpendableObject;

// The play of one spendable: the spendable selected in the game data manager is placed in the
// location, the player picks it up, a transaction adds one of it to the player's stock, the
// collected panel says so and the session returns to the homepage. The chapter game derives its
// own spendable location from it.
class GameSpendableLocationState : public GamePlayState {
public:
    GameSpendableLocationState();
    GameSpendableLocationState(const GameSpendableLocationState& other);

    std::string StateKey() const override { return "SPENDABLE_LOCATION"; }
    void StartGame() override;

    // Fields set in the scene.
    engine::Ref<engine::AudioSource> _pickupSfx;
    engine::Ref<engine::AudioSource> _collectSfx;
    // Default lines of the collected panel; the game's keys translate them.
    std::string _collectionMessage1;
    std::string _collectionMessage2;

    // Observers for tests and subclasses.
    SpendableObject* GetSpendableObject() const { return _spendableObject.Get(); }
    location::SpendableCollectedUI* SpendableCollectedPanel() const { return _spendableCollectedPanel.Get(); }
    bool CollectionHasStarted() const { return _collectionHasStarted; }
    bool SuccessfulCollect() const { return _successfulCollect; }

protected:
    std::string _viewVisit() const override { return "spendableLocation"; }
    // Localization keys of the collected panel's lines; none here (the defaults are shown).
    virtual std::string _spendableCollectedPanelMessage1() const { return {}; }
    virtual std::string _spendableCollectedPanelMessage2() const { return {}; }
    location::GoToHomepageUI* _goToHomepage() const;

    void SetupState() override;
    void CleanupState() override;
    void StartState() override { GamePlayState::StartState(); }
    void DoStartGame() override;
    void StopStateDone() override;
    void StopProcessDone() override;
    void StopGame() override;
    void GotoNextState() override;
    core::MessageBoxYesNoUI::Parameters BuildExitToHomepageUIParameters() override;
    void PresentExitUIDone() override;
    void DisposePendingRequests() override;
    void SendSpentTimeInGameAnalytic() override;

    virtual void InstantiateSpendable();
    virtual void DestroySpendable();
    virtual void StartSpendable() {}
    virtual void StopSpendable();
    virtual void DoPickupSpendable(SpendableObject* spendable);
    virtual void DoReadyToCollectSpendable();
    virtual void DoCollectedSpendable(SpendableObject* spendable);
    virtual void Outro();
    virtual void OutroDone();
    virtual backend::SpendableTransaction BuildSpendableTransaction();
    virtual void DisposeSpendableTransaction();
    virtual void PlayPickupSfx();
    virtual void PlayCollectSfx();

    void DoMapButtonClicked();
    void RequestSpendableTransaction();
    void DoSpendableTransactionSuccess(std::shared_ptr<backend::PayloadTransactionSpendable> answer);
    void DoSpendableTransactionError(backend::IWebService* webService);
    void ShowSpendableCollectedPanel();
    void SetupSpendableCollectedPanel();
    void CleanupSpendableCollectedPanel();
    void DoSpendableCollectedPanelCompleted();
    void HideGoToHomepageUI();
    void HideGoToHomepageUIDone();

    engine::Ref<SpendableObject> _spendableObject;
    engine::Ref<location::SpendableCollectedUI> _spendableCollectedPanel;
    bool _collectionHasStarted = false;
    bool _successfulCollect = false;
    std::shared_ptr<backend::RequestTransactionSpendable> _requestSpendableTransaction;

private:
    void SendSpendableRecord();
    void ShowRecordFailure(const std::string& key, const std::string& fallback);

    // The pickup's record, kept so that a retry sends the same one.
    std::optional<backend::SpendableTransaction> _spendableRecord;
    engine::Ref<location::GoToHomepageUI> _boundGoToHomepage;
};

}  // namespace session
