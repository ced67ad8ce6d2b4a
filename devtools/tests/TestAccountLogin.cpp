#include "devtools/tests/TestAccountLogin.h"

#include "backend/legacy/DatabaseManagerConfig.h"
#include "backend/payloads/PayloadLogin.h"
#include "backend/requests/RequestLogin.h"
#include "engine/core/Log.h"

namespace devtools {

std::shared_ptr<backend::RequestLogin> MakeTestAccountLogin(const backend::DatabaseManagerConfig* config) {
    auto parameters = std::make_shared<backend::RequestLogin::Parameters>();
    if (config) {
        parameters->username = config->Username();
        parameters->password = config->Password();
    }
    engine::CurrentLogger().AddSecret(parameters->password);
    return std::make_shared<backend::RequestLogin>(parameters);
}

void KeepTokenSecret(const backend::PayloadLogin& answer) { engine::CurrentLogger().AddSecret(answer.token); }

}  // namespace devtools
