/*
 * Builds a panel for trying the backend client by hand and runs one case per button. The scene
 * builder creates the controller and loads the local settings, and WhenStarted copies them into
 * the text fields. An endpoint case checks the base URL through BeginCase, fills a parameters
 * object and passes its request to EndpointTestsSend, which logs the answer or routes a failure to
 * a handler. Login wires its own handlers and stores the token the other endpoint cases send, so
 * it has to succeed before they can carry one. The connectivity probes bypass the backend requests
 * and use a plain GET.
 */
#include "devtools/tests/EndpointTests.h"

#include <memory>
#include <tuple>
#include <utility>

#include "backend/requests/RequestAchievements.h"
#include "backend/requests/RequestCodeRedemption.h"
#include "backend/requests/RequestImpulsePurchaseData.h"
#include "backend/requests/RequestImpulsePurchaseSpendables.h"
#include "backend/requests/RequestImpulsePurchaseSpendablesData.h"
#include "backend/requests/RequestLogin.h"
#include "backend/transactions/RequestTransactionCollectible.h"
#include "backend/transactions/RequestTransactionSpendable.h"
#include "backend/web/IWebService.h"
#include "backend/web/RequestImpl.h"
#include "backend/web/WebServiceHttpClientGet.h"
#include "core/ui/panels/PanelLayout.h"
#include "devtools/tests/DeveloperScenePanel.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/json/Json.h"
#include "engine/json/JsonRecord.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "host/log/DeveloperLog.h"

namespace devtools {

namespace {

using backend::IWebService;
using host::DeveloperLog;

// The untracked local settings of the scene: addresses, the test account and the promotion code.
struct EndpointTestsLocalSettings {
    std::string devBaseUrl, stageBaseUrl, prodBaseUrl;
    std::string connectivityHttpUrl, connectivityHttpsUrl;
    std::string username, password, code;

    // Pairs each JSON key with its member. A new setting needs an entry here and a line in
    // LoadLocalSettings that copies it to the controller.
    static constexpr auto JsonFields() {
        using T = EndpointTestsLocalSettings;
        return std::tuple{engine::json::Field("devBaseUrl", &T::devBaseUrl),
                          engine::json::Field("stageBaseUrl", &T::stageBaseUrl),
                          engine::json::Field("prodBaseUrl", &T::prodBaseUrl),
                          engine::json::Field("connectivityHttpUrl", &T::connectivityHttpUrl),
                          engine::json::Field("connectivityHttpsUrl", &T::connectivityHttpsUrl),
                          engine::json::Field("username", &T::username),
                          engine::json::Field("password", &T::password),
                          engine::json::Field("code", &T::code)};
    }
};

// The answer as the app's JSON writer writes it.
template <class T>
std::string EndpointAnswerJson(const std::shared_ptr<T>& payload) {
    // An answer without a payload is logged as the JSON word null instead of being dereferenced.
    if (!payload) return "null";
    return engine::json::Write(*payload);
}

// The impulse purchases came as a bare array: written as they came.
template <>
std::string EndpointAnswerJson(const std::shared_ptr<backend::PayloadImpulsePurchaseSpendables>& payload) {
    if (!payload) return "null";
    return engine::json::Write(payload->purchases);
}

// A null service gives an empty text, so a failure handler still logs its own prefix. The error
// passes through the service's LoggableText and is not logged raw.
std::string EndpointErrorText(IWebService* webService) {
    return webService ? webService->LoggableText(webService->Error()) : std::string();
}

// " \n Error" {word} " " {error} " \n StatusCode: " {code} " \n ResponseText: " {text}
std::string EndpointProbeDetails(IWebService* webService, const char* errorWord) {
    if (!webService) return {};
    return std::string(" \n ") + errorWord + " " + EndpointErrorText(webService) +
           " \n StatusCode: " + webService->ResponseCode() + " \n ResponseText: " +
           webService->LoggableResponseText();
}

// The outcome "Drop" with the word "Error" gives "Request Drop -  URL: " and the address, followed
// by the error, status code and response text on lines of their own. With a null service the
// message ends after "URL: ".
void EndpointProbeFailure(const char* outcome, IWebService* webService, const char* errorWord) {
    DeveloperLog::LogError(std::string("Request ") + outcome + " -  URL: " + (webService ? webService->Url() : "") +
                           EndpointProbeDetails(webService, errorWord));
}

engine::InputField* AddEndpointInputField(engine::Transform* parent, const std::string& name, engine::Vector2 position,
                                  bool password) {
    engine::SceneObject* box = core::PanelLayout::Box(parent, name, position, {680, 70});
    core::PanelLayout::AddImage(box, engine::Color::White());
    auto* field = box->AddComponent<engine::InputField>();
    // The label is 20 units narrower and 10 lower than its box, which leaves a margin around the
    // typed text.
    engine::Text* text = core::PanelLayout::Label(box->GetTransform(), "Text", "", "", 28, {0, 0}, {660, 60});
    // The box behind the text is white, so the text needs a dark colour to be readable.
    text->SetColor(engine::Color::Black());
    field->SetTextComponent(text);
    if (password) field->SetContentType(engine::InputField::ContentType::Password);
    return field;
}

// The outcome handlers of one endpoint button: success logs `successPrefix` and the answer's JSON,
// the three failures go to the handlers given.
template <class R>
void EndpointTestsSend(EndpointTests* self, const std::shared_ptr<R>& request, std::string successPrefix,
                       void (EndpointTests::*error)(IWebService*), void (EndpointTests::*timeout)(IWebService*),
                       void (EndpointTests::*drop)(IWebService*)) {
    // The prefix is captured by value, because the parameter is gone once this function returns
    // and the answer may come later. The auto parameter lets one lambda serve the different
    // payload types; EndpointAnswerJson then picks the matching writer.
    request->onSuccess += engine::Bind(self, [successPrefix](auto answer) {
        DeveloperLog::Log(successPrefix + EndpointAnswerJson(answer));
    });
    // The handlers come in as member pointers. Those to virtual methods still dispatch virtually,
    // so a subclass's override is the one that runs.
    request->onError += engine::Bind(self, error);
    request->onTimeout += engine::Bind(self, timeout);
    request->onDrop += engine::Bind(self, drop);
    // Sent last, so the four handlers are in place before any outcome can arrive.
    request->Send();
}

void BuildEndpointTestsScene(engine::Scene) {
    EndpointTests* scene = EndpointTests::Create();
    // WhenStarted copies the settings into the text fields, so they have to be loaded before that
    // callback runs.
    if (scene) scene->LoadLocalSettings();
}

}  // namespace

// The name check makes a repeated call harmless.
void EndpointTests::Register() {
    engine::SceneManager& scenes = engine::Engine::Current().Scenes();
    if (!scenes.HasScene(SceneName)) scenes.RegisterScene(SceneName, BuildEndpointTestsScene);
}

EndpointTests* EndpointTests::Create() {
    // DeveloperScenePanel::Create gives back two things: the parent transform for the controls as
    // its result, and through this variable the canvas object that carries the controller.
    engine::SceneObject* canvas = nullptr;
    engine::Transform* p = DeveloperScenePanel::Create(SceneName, canvas);

    auto* self = canvas->AddComponent<EndpointTests>();
    // The fields are 70 high and 85 apart, which leaves 15 units between them. The first button
    // row follows at 310.
    self->InputBaseUrl = AddEndpointInputField(p, "InputBaseUrl", {0, 590}, false);
    self->InputUsername = AddEndpointInputField(p, "InputUsername", {0, 505}, false);
    self->InputPassword = AddEndpointInputField(p, "InputPassword", {0, 420}, true);

    using Operation = void (EndpointTests::*)();
    // The order here decides the place on the panel, and the caption also names the button's
    // object. A new case needs just one more line, as the loop below works out its position.
    const std::pair<const char*, Operation> buttons[] = {
        {"Dev", &EndpointTests::Dev},
        {"Staging", &EndpointTests::Staging},
        {"Prod", &EndpointTests::Prod},
        {"ConnectivityHTTP", &EndpointTests::ConnectivityHTTP},
        {"ConnectivityHTTPS", &EndpointTests::ConnectivityHTTPS},
        {"Login", &EndpointTests::Login},
        {"TransactionCollectible", &EndpointTests::TransactionCollectible},
        {"SpendableTransaction", &EndpointTests::SpendableTransaction},
        {"Achievements", &EndpointTests::Achievements},
        {"ImpulsePurchaseData", &EndpointTests::ImpulsePurchaseData},
        {"ImpulsePurchaseSpendables", &EndpointTests::ImpulsePurchaseSpendables},
        {"ImpulsePurchaseSpendablesData", &EndpointTests::ImpulsePurchaseSpendablesData},
        {"RequestCodeRedemption", &EndpointTests::RequestCodeRedemption},
    };
    // Integer division by two gives the row and the remainder gives the column. Index 0 (Dev)
    // lands at (-180, 310), index 5 (Login) in the right column of row 2 at (180, 110), and the
    // last one, index 12, alone in its row at (-180, -290).
    int index = 0;
    for (const auto& [caption, operation] : buttons) {
        // Two columns from the top down.
        engine::Vector2 at{index % 2 == 0 ? -180.0f : 180.0f, 310.0f - 100.0f * static_cast<float>(index / 2)};
        // Columns are 360 apart and rows 100, so buttons of 340 by 84 leave gaps of 20 and 16
        // units. Larger buttons would soon overlap.
        DeveloperScenePanel::AddButton(p, caption, at, {340, 84}, 22)->onClick += engine::Bind(self, operation);
        ++index;
    }
    return self;
}

void EndpointTests::LoadLocalSettings() {
    EndpointTestsLocalSettings settings;
    // When nothing could be read, the controller keeps the values it has. After a successful read
    // all eight settings are overwritten.
    if (!DeveloperScenePanel::ReadLocalSettings(LocalSettingsFile, settings)) return;
    _devBaseUrl = settings.devBaseUrl;
    _stageBaseUrl = settings.stageBaseUrl;
    _prodBaseUrl = settings.prodBaseUrl;
    _connectivityHttpUrl = settings.connectivityHttpUrl;
    _connectivityHttpsUrl = settings.connectivityHttpsUrl;
    testUsername = settings.username;
    testPassword = settings.password;
    code = settings.code;
    // The code is a credential of its own: never in a log line.
    engine::CurrentLogger().AddSecret(code);
}

void EndpointTests::WhenStarted() {
    // The cases report their results through DeveloperLog, so developer logging is switched on
    // before any button is used.
    DeveloperLog::SetFlagEnableDevLogs(true);
    // Each field is checked before use, since the references are set by Create and would be empty
    // on a controller made another way.
    if (engine::InputField* field = InputBaseUrl.Get()) field->SetText(_devBaseUrl);
    if (engine::InputField* field = InputUsername.Get()) field->SetText(testUsername);
    if (engine::InputField* field = InputPassword.Get()) field->SetText(testPassword);
}

// Changes the text of InputBaseUrl and nothing else; the endpoint cases go by the base URL of the
// request parameters. An empty address is logged and leaves the field's text as it was.
void EndpointTests::ShowBaseUrl(const char* environment, const std::string& address) {
    if (address.empty()) {
        DeveloperLog::LogError(std::string("EndpointTests: no ") + environment + " base URL is set");
        return;
    }
    if (engine::InputField* field = InputBaseUrl.Get()) field->SetText(address);
}

void EndpointTests::Dev() { ShowBaseUrl("Dev", _devBaseUrl); }
void EndpointTests::Staging() { ShowBaseUrl("Staging", _stageBaseUrl); }
void EndpointTests::Prod() { ShowBaseUrl("Prod", _prodBaseUrl); }

// The drop handler comes before the timeout handler here, while EndpointTestsSend takes error,
// timeout, drop. The pointers have the same type, so swapped arguments would compile and only show
// up as wrong words in the log.
void EndpointTests::Probe(const char* caseName, const std::string& address, const char* errorWord,
                          void (EndpointTests::*drop)(IWebService*),
                          void (EndpointTests::*timeout)(IWebService*)) {
    if (address.empty()) {
        DeveloperLog::LogError(std::string(caseName) + ": no address is set; nothing was sent");
        return;
    }
    auto webService = std::make_shared<backend::WebServiceHttpClientGet>();
    webService->SetUrl(address);
    // Success and error are handled by lambdas in place; only drop and timeout go to methods that
    // a subclass can replace.
    webService->OnSuccess = engine::Bind(this, [](IWebService* ws) {
        DeveloperLog::Log("Request Success -  URL: " + ws->Url() + " \n StatusCode: " + ws->ResponseCode() +
                          " \n ResponseText: " + ws->LoggableResponseText());
    });
    // Only the pointer is captured, so errorWord has to outlive the request. The callers pass
    // string literals, which do.
    webService->OnError = engine::Bind(this, [errorWord](IWebService* ws) { EndpointProbeFailure("Error", ws, errorWord); });
    webService->OnDrop = engine::Bind(this, drop);
    webService->OnTimeout = engine::Bind(this, timeout);
    // The request starts only once the four outcome handlers are set.
    webService->Send();
}

void EndpointTests::ConnectivityHTTP() {
    Probe("ConnectivityHTTP", _connectivityHttpUrl, "Error", &EndpointTests::DoConnectivityDrop,
          &EndpointTests::DoConnectivityTimeout);
}

void EndpointTests::ConnectivityHTTPS() {
    Probe("ConnectivityHTTPS", _connectivityHttpsUrl, "Error:", &EndpointTests::DoConnectivity2Drop,
          &EndpointTests::DoConnectivity2Timeout);
}

// A handler receives only the service, so these four repeat the error word that their probe passes
// to Probe. Change both places together, or one probe's log lines will differ in form.
void EndpointTests::DoConnectivityDrop(IWebService* webService) { EndpointProbeFailure("Drop", webService, "Error"); }
void EndpointTests::DoConnectivityTimeout(IWebService* webService) { EndpointProbeFailure("Timeout", webService, "Error"); }
void EndpointTests::DoConnectivity2Drop(IWebService* webService) { EndpointProbeFailure("Drop", webService, "Error:"); }
void EndpointTests::DoConnectivity2Timeout(IWebService* webService) {
    EndpointProbeFailure("Timeout", webService, "Error:");
}

bool EndpointTests::BeginCase(const char* caseName) const {
    // The name is logged before the check, so a refused case still shows which button was pressed.
    DeveloperLog::Log(caseName);
    // Reads the default parameters rather than the object a case is about to fill, so the check
    // can run before anything is built.
    if (!backend::Request<>::ParametersBase::Default()->baseUrl().empty()) return true;
    DeveloperLog::LogError(std::string(caseName) + ": the platform service gives no backend base URL; nothing was sent");
    return false;
}

// Takes the credentials from the text fields and not from the settings, so what was typed into the
// panel is what gets sent. It does not use EndpointTestsSend, because that would log the whole
// answer, token included, and would not keep the token.
void EndpointTests::Login() {
    if (!BeginCase("Login")) return;
    auto parameters = std::make_shared<backend::RequestLogin::Parameters>();
    if (engine::InputField* field = InputUsername.Get()) parameters->username = field->GetText();
    if (engine::InputField* field = InputPassword.Get()) parameters->password = field->GetText();
    auto request = std::make_shared<backend::RequestLogin>(parameters);
    request->onSuccess += engine::Bind(this, [this](std::shared_ptr<backend::PayloadLogin> answer) {
        // Without an answer nothing is logged, and a token from an earlier login stays in use.
        if (!answer) return;
        _authToken = answer->token;
        // Registered with the logger before any part of the answer is written out. A later login
        // replaces _authToken and registers the new value too.
        engine::CurrentLogger().AddSecret(_authToken);
        // The answer as written, less its token.
        engine::json::Json written = engine::json::ToJson(*answer);
        written.erase("token");
        DeveloperLog::Log("Login Success - " + engine::json::Dump(written));
    });
    request->onError +=
        engine::Bind(this, [](IWebService* ws) { DeveloperLog::LogError("Login Error - " + EndpointErrorText(ws)); });
    request->Send();
}

// Describes a trade: one collectible received for one spendable spent. Being virtual, it lets a
// subclass send another record while the sending code stays the same.
backend::CollectibleTransaction EndpointTests::BuildCollectibleTransaction() {
    backend::CollectibleTransaction record;
    record.collectibles_received = backend::IdCounts{{_collectibleId, 1}};
    record.spendables_spent = backend::IdCounts{{_spendableId, 1}};
    record.game_id = _gameId;
    backend::AccomplishmentCounts accomplishments;
    // One accomplishment id maps to named counters, and the counts are strings, not numbers.
    accomplishments["adf9002a-21d7-453c-a2a8-df46cb812cc7"] = {{"spawned", "0"}, {"killed", "0"}};
    record.accomplishments = std::move(accomplishments);
    return record;
}

// The opposite direction to the collectible record: one spendable is received and nothing is
// spent. The collection type marks it as debug.
backend::SpendableTransaction EndpointTests::BuildSpendableTransaction() {
    backend::SpendableTransaction record;
    record.spendables_received = backend::IdCounts{{_spendableId, 1}};
    record.collection_type = backend::SpendableTransactionCollectionType::debug;
    record.game_id = _gameId;
    return record;
}

void EndpointTests::TransactionCollectible() {
    if (!BeginCase("TransactionCollectible")) return;
    auto parameters = std::make_shared<backend::RequestTransactionCollectible::Parameters>();
    parameters->authToken = _authToken;
    // The record is built anew on each press, so it uses the ids the controller holds at that
    // moment.
    parameters->collectibleTransaction = BuildCollectibleTransaction();
    EndpointTestsSend(this, std::make_shared<backend::RequestTransactionCollectible>(parameters),
                      "TransactionCollectible Success ", &EndpointTests::DoCollectibleTransactionError,
                      &EndpointTests::DoCollectibleTransactionTimeout, &EndpointTests::DoCollectibleTransactionDrop);
}

void EndpointTests::SpendableTransaction() {
    if (!BeginCase("SpendableTransaction")) return;
    auto parameters = std::make_shared<backend::RequestTransactionSpendable::Parameters>();
    parameters->authToken = _authToken;
    // Goes through the virtual builder as well, so an override changes what is sent here.
    parameters->spendableTransaction = BuildSpendableTransaction();
    EndpointTestsSend(this, std::make_shared<backend::RequestTransactionSpendable>(parameters),
                      "SpendableTransaction Success - ", &EndpointTests::DoSpendableTransactionError,
                      &EndpointTests::DoSpendableTransactionTimeout, &EndpointTests::DoSpendableTransactionDrop);
}

// Needs only the token and the game id; there is no record to build.
void EndpointTests::Achievements() {
    if (!BeginCase("Achievements")) return;
    auto parameters = std::make_shared<backend::RequestAchievements::Parameters>();
    parameters->authToken = _authToken;
    parameters->gameId = _gameId;
    EndpointTestsSend(this, std::make_shared<backend::RequestAchievements>(parameters), "Achievements Success - ",
                      &EndpointTests::DoAchievementsError, &EndpointTests::DoAchievementsTimeout,
                      &EndpointTests::DoAchievementsDrop);
}

void EndpointTests::ImpulsePurchaseData() {
    if (!BeginCase("ImpulsePurchaseData")) return;
    auto parameters = std::make_shared<backend::RequestImpulsePurchaseData::Parameters>();
    parameters->authToken = _authToken;
    parameters->collectibleId = _collectibleId;
    parameters->gameId = _gameId;
    // Fixed to true, so this button exercises only the in-game form of the request.
    parameters->inGame = true;
    EndpointTestsSend(this, std::make_shared<backend::RequestImpulsePurchaseData>(parameters),
                      "ImpulsePurchaseData Success - ", &EndpointTests::DoImpulsePurchaseDataError,
                      &EndpointTests::DoImpulsePurchaseDataTimeout, &EndpointTests::DoImpulsePurchaseDataDrop);
}

void EndpointTests::ImpulsePurchaseSpendables() {
    if (!BeginCase("ImpulsePurchaseSpendables")) return;
    auto parameters = std::make_shared<backend::RequestImpulsePurchaseSpendables::Parameters>();
    parameters->authToken = _authToken;
    parameters->gameId = _gameId;
    // The payload of this request has its own EndpointAnswerJson, so the success line shows the
    // list of purchases without an object around it.
    EndpointTestsSend(this, std::make_shared<backend::RequestImpulsePurchaseSpendables>(parameters),
                      "ImpulsePurchaseSpendables Success - ", &EndpointTests::DoImpulsePurchaseSpendablesError,
                      &EndpointTests::DoImpulsePurchaseSpendablesTimeout,
                      &EndpointTests::DoImpulsePurchaseSpendablesDrop);
}

void EndpointTests::ImpulsePurchaseSpendablesData() {
    if (!BeginCase("ImpulsePurchaseSpendablesData")) return;
    auto parameters = std::make_shared<backend::RequestImpulsePurchaseSpendablesData::Parameters>();
    parameters->authToken = _authToken;
    // A map from id to count with a single entry: one unit of the test spendable.
    parameters->spendables = {{_spendableId, 1}};
    parameters->gameId = _gameId;
    EndpointTestsSend(this, std::make_shared<backend::RequestImpulsePurchaseSpendablesData>(parameters),
                      "ImpulsePurchaseSpendablesData Success - ",
                      &EndpointTests::DoImpulsePurchaseSpendablesDataError,
                      &EndpointTests::DoImpulsePurchaseSpendablesDataTimeout,
                      &EndpointTests::DoImpulsePurchaseSpendablesDataDrop);
}

// Sends the token and the code but no game id, unlike the other cases that send the token.
void EndpointTests::RequestCodeRedemption() {
    if (!BeginCase("RequestCodeRedemption")) return;
    auto parameters = std::make_shared<backend::RequestCodeRedemption::Parameters>();
    parameters->AuthToken = _authToken;
    // Holds what LoadLocalSettings read, and stays empty when there was no settings file.
    parameters->CouponCode = code;
    EndpointTestsSend(this, std::make_shared<backend::RequestCodeRedemption>(parameters),
                      "DoRequestCodeRedemption Success - ", &EndpointTests::DoRequestCodeRedemptionError,
                      &EndpointTests::DoRequestCodeRedemptionTimeout, &EndpointTests::DoRequestCodeRedemptionDrop);
}

// Defines one failure handler per use, and each name must be declared in the class. Text is joined
// directly to a std::string, so a plain literal works. The uses take no semicolon, because each
// expands to a complete function body.
#define ENDPOINT_TESTS_FAILURE(Handler, Text) \
    void EndpointTests::Handler(IWebService* webService) { DeveloperLog::LogError(Text + EndpointErrorText(webService)); }

// An error text of "x" is logged here as "CollectibleTransaction Error: x". The prefix is the only
// thing that tells the three failures of a case apart in the log, so it has to match the handler's
// name.
ENDPOINT_TESTS_FAILURE(DoCollectibleTransactionError, "CollectibleTransaction Error: ")
ENDPOINT_TESTS_FAILURE(DoCollectibleTransactionTimeout, "CollectibleTransaction Timeout: ")
ENDPOINT_TESTS_FAILURE(DoCollectibleTransactionDrop, "CollectibleTransaction Drop: ")
ENDPOINT_TESTS_FAILURE(DoSpendableTransactionError, "SpendableTransaction Error: ")
ENDPOINT_TESTS_FAILURE(DoSpendableTransactionTimeout, "SpendableTransaction Timeout: ")
ENDPOINT_TESTS_FAILURE(DoSpendableTransactionDrop, "SpendableTransaction Drop: ")
ENDPOINT_TESTS_FAILURE(DoAchievementsError, "Achievements Error: ")
ENDPOINT_TESTS_FAILURE(DoAchievementsTimeout, "Achievements Timeout: ")
ENDPOINT_TESTS_FAILURE(DoAchievementsDrop, "Achievements Drop: ")
ENDPOINT_TESTS_FAILURE(DoImpulsePurchaseDataError, "ImpulsePurchaseData Error: ")
ENDPOINT_TESTS_FAILURE(DoImpulsePurchaseDataTimeout, "ImpulsePurchaseData Timeout: ")
ENDPOINT_TESTS_FAILURE(DoImpulsePurchaseDataDrop, "ImpulsePurchaseData Drop: ")
ENDPOINT_TESTS_FAILURE(DoImpulsePurchaseSpendablesError, "ImpulsePurchaseSpendables Error: ")
ENDPOINT_TESTS_FAILURE(DoImpulsePurchaseSpendablesTimeout, "ImpulsePurchaseSpendables Timeout: ")
ENDPOINT_TESTS_FAILURE(DoImpulsePurchaseSpendablesDrop, "ImpulsePurchaseSpendables Drop: ")
ENDPOINT_TESTS_FAILURE(DoImpulsePurchaseSpendablesDataError, "ImpulsePurchaseSpendablesData Error: ")
ENDPOINT_TESTS_FAILURE(DoImpulsePurchaseSpendablesDataTimeout, "ImpulsePurchaseSpendablesData Timeout: ")
ENDPOINT_TESTS_FAILURE(DoImpulsePurchaseSpendablesDataDrop, "ImpulsePurchaseSpendablesData Drop: ")
ENDPOINT_TESTS_FAILURE(DoRequestCodeRedemptionError, "DoRequestCodeRedemption Error: ")
ENDPOINT_TESTS_FAILURE(DoRequestCodeRedemptionTimeout, "DoRequestCodeRedemption Timeout: ")
ENDPOINT_TESTS_FAILURE(DoRequestCodeRedemptionDrop, "DoRequestCodeRedemption Drop: ")

#undef ENDPOINT_TESTS_FAILURE

}  // namespace devtools
