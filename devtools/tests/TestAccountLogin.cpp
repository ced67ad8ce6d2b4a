/*
 * Builds log-in requests from the configured test account and registers the password and token as
 * secrets with the current logger.
 */
#include "devtools/tests/TestAccountLogin.h"

#include "backend/legacy/DatabaseManagerConfig.h"
#include "backend/legacy/DatabaseManagerConfigLogin.h"
#include "backend/payloads/PayloadLogin.h"
#include "backend/requests/RequestLogin.h"
#include "engine/core/Log.h"

namespace devtools {

std::shared_ptr<backend::RequestLogin> MakeTestAccountLogin(const backend::DatabaseManagerConfig* config) {
    // Both branches have the login pointer's type, so this calls the other overload, which accepts
    // null.
    return MakeTestAccountLogin(config ? config->_login.get() : nullptr);
}

std::shared_ptr<backend::RequestLogin> MakeTestAccountLogin(const backend::DatabaseManagerConfigLogin* login) {
    auto parameters = std::make_shared<backend::RequestLogin::Parameters>();
    if (login) {
        parameters->username = login->Username;
        parameters->password = login->Password;
    }
    // Registered before the request is made, so the logger knows the password before the request
    // can be sent.
    engine::CurrentLogger().AddSecret(parameters->password);
    return std::make_shared<backend::RequestLogin>(parameters);
}

void KeepTokenSecret(const backend::PayloadLogin& answer) { engine::CurrentLogger().AddSecret(answer.token); }

}  // namespace devtools
