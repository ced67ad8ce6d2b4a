#pragma once
#include <string>

#include "backend/payloads/CollectibleTransaction.h"
#include "backend/payloads/SpendableTransaction.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class InputField;
class Transform;
}  // namespace engine

namespace backend {
class IWebService;
}

namespace devtools {

// The controller of the developer scene "EndpointTests": a panel with three text fields and one
// button per backend endpoint. Each button sends one request of the backend client with fixed
// test values and writes its final outcome to the developer log; two more buttons probe plain
// connectivity over HTTP and HTTPS. The buttons are named by their captions, so the object path
// of one is "EndpointTests/Panel/<caption>" ("EndpointTests/Panel/Login").
//
// The addresses and the test account are settings that ship empty: the scene reads them from the
// untracked "EndpointTests.local.json" of the built-in data. A case whose address is empty (a
// probe, an environment, the platform service's base URL for the endpoints) logs an error and
// sends nothing.
class EndpointTests : public engine::Component {
public:
    static constexpr const char* SceneName = "EndpointTests";
    static constexpr const char* LocalSettingsFile = "EndpointTests.local.json";
    static void Register();
    // The canvas with the panel, its fields and buttons, and this controller on the canvas's
    // object (named SceneName). The settings stay empty: the scene builder reads them.
    static EndpointTests* Create();
    // Fills the settings from the local settings file when there is one.
    void LoadLocalSettings();

    engine::Ref<engine::InputField> InputBaseUrl;
    engine::Ref<engine::InputField> InputUsername;
    engine::Ref<engine::InputField> InputPassword;

    // Settings (empty in the repository).
    std::string _devBaseUrl;
    std::string _stageBaseUrl;
    std::string _prodBaseUrl;
    std::string _connectivityHttpUrl;   // a public site's root over plain HTTP
    std::string _connectivityHttpsUrl;  // the same over HTTPS
    std::string testUsername;
    std::string testPassword;
    std::string code;  // the promotion code the redemption button sends

    // Set by a successful login; empty before, so earlier requests send an empty token.
    std::string _authToken;
    std::string _gameId = "5f3566f7-d7d2-4714-9402-a5afccb4790e";
    std::string _collectibleId = "e249fc6c-d1c4-4c76-bc7c-b9a56d1021bd";
    std::string _spendableId = "fda20a7e-4811-4ae5-8cc0-e8bf126c1989";

    // Buttons.
    void Dev();
    void Staging();
    void Prod();
    void ConnectivityHTTP();
    void ConnectivityHTTPS();
    void Login();
    void TransactionCollectible();
    void SpendableTransaction();
    void Achievements();
    void ImpulsePurchaseData();
    void ImpulsePurchaseSpendables();
    void ImpulsePurchaseSpendablesData();
    void RequestCodeRedemption();

    // Outcome handlers and record builders a subclass may replace.
    virtual void DoConnectivityDrop(backend::IWebService* webService);
    virtual void DoConnectivityTimeout(backend::IWebService* webService);
    virtual void DoConnectivity2Drop(backend::IWebService* webService);
    virtual void DoConnectivity2Timeout(backend::IWebService* webService);
    virtual backend::CollectibleTransaction BuildCollectibleTransaction();
    virtual void DoCollectibleTransactionError(backend::IWebService* webService);
    virtual void DoCollectibleTransactionTimeout(backend::IWebService* webService);
    virtual void DoCollectibleTransactionDrop(backend::IWebService* webService);
    virtual backend::SpendableTransaction BuildSpendableTransaction();
    virtual void DoSpendableTransactionError(backend::IWebService* webService);
    virtual void DoSpendableTransactionTimeout(backend::IWebService* webService);
    virtual void DoSpendableTransactionDrop(backend::IWebService* webService);
    virtual void DoAchievementsError(backend::IWebService* webService);
    virtual void DoAchievementsTimeout(backend::IWebService* webService);
    virtual void DoAchievementsDrop(backend::IWebService* webService);
    virtual void DoImpulsePurchaseDataError(backend::IWebService* webService);
    virtual void DoImpulsePurchaseDataTimeout(backend::IWebService* webService);
    virtual void DoImpulsePurchaseDataDrop(backend::IWebService* webService);
    virtual void DoImpulsePurchaseSpendablesError(backend::IWebService* webService);
    virtual void DoImpulsePurchaseSpendablesTimeout(backend::IWebService* webService);
    virtual void DoImpulsePurchaseSpendablesDrop(backend::IWebService* webService);
    virtual void DoImpulsePurchaseSpendablesDataError(backend::IWebService* webService);
    virtual void DoImpulsePurchaseSpendablesDataTimeout(backend::IWebService* webService);
    virtual void DoImpulsePurchaseSpendablesDataDrop(backend::IWebService* webService);
    virtual void DoRequestCodeRedemptionError(backend::IWebService* webService);
    virtual void DoRequestCodeRedemptionTimeout(backend::IWebService* webService);
    virtual void DoRequestCodeRedemptionDrop(backend::IWebService* webService);

protected:
    void WhenStarted() override;

private:
    void ShowBaseUrl(const char* environment, const std::string& address);
    // The probe GET; `errorWord` is "Error" or "Error:", the one difference of the two probes.
    void Probe(const char* caseName, const std::string& address, const char* errorWord,
               void (EndpointTests::*drop)(backend::IWebService*),
               void (EndpointTests::*timeout)(backend::IWebService*));
    // Logs the case's name; false (logged) when the platform service gives no backend base URL.
    bool BeginCase(const char* caseName) const;
};

}  // namespace devtools
