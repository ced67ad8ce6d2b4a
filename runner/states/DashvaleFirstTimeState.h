#pragma once
#include <memory>
#include <optional>
#include <string>

#include "backend/payloads/SpendableTransaction.h"
#include "runner/states/DashvaleCollectibleLocationState.h"

namespace backend {
class IWebService;
struct PayloadTransactionSpendable;
}  // namespace backend

namespace runner {

// A new player's first run, on the fixed theme, after the free starter tokens when the player
// holds none; its transaction marks the player as returning.
class DashvaleFirstTimeState : public DashvaleCollectibleLocationState {
public:
    static constexpr const char* _selectedCollectibleId = "94feb90f-d06b-4d21-8072-214587506cb6";

    std::string StateKey() const override { return "FIRST_TIME"; }

protected:
    void SetupState() override;
    void DoStartGame() override;
    void RequestCollectibleTransactionDone() override;

    virtual void RequestFreeTokensSpendableTransaction();
    void DoFreeSpendablesTransactionSuccess(std::shared_ptr<backend::PayloadTransactionSpendable> answer);
    void DoFreeSpendablesTransactionError(backend::IWebService* webService);
    void UnregisterRequestSpendableTransaction();

private:
    void SendFreeTokens();
    // The record of the pending request, kept so that a retry sends the same one.
    std::optional<backend::SpendableTransaction> _freeTokensRecord;
};

}  // namespace runner
