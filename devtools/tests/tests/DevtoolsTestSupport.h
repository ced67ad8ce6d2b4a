#pragma once
// Shared fixture of the developer test scenes' tests: the backend client's loopback fixture with
// every standing route, the loopback account's configuration, and the engine log's lines.
#include <memory>
#include <string>
#include <vector>

#include "backend/legacy/DatabaseManagerConfig.h"
#include "backend/tests/WebTestSupport.h"
#include "tools/BackendRoutes.h"

namespace devtoolstest {

// The loopback backend's fixture account (the backend takes any; its answer's token is fixed).
inline constexpr const char* kUser = "loopback_player";
inline constexpr const char* kPassword = "loopback-password";
inline constexpr const char* kToken = "loopback-token";

inline std::shared_ptr<backend::DatabaseManagerConfig> LoopbackConfig() {
    auto config = std::make_shared<backend::DatabaseManagerConfig>();
    config->_login = std::make_shared<backend::DatabaseManagerConfigLogin>();
    config->_login->editorLoginAccount = backend::DatabaseManagerConfigLogin::EditorLoginAccount::Custom;
    config->_login->Username = kUser;
    config->_login->Password = kPassword;
    return config;
}

class DevtoolsWebTest : public backend::test::WebTest {
protected:
    DevtoolsWebTest() { tools::AddBackendRoutes(backend); }

    // Lines of the engine log (its recent record) of `type` that begin with `prefix`.
    std::vector<std::string> EngineLines(const std::string& prefix, engine::LogType type = engine::LogType::Log) {
        std::vector<std::string> out;
        for (const auto& [t, text] : e.Log().Recent())
            if (t == type && text.rfind(prefix, 0) == 0) out.push_back(text);
        return out;
    }
    // Whether any line of the engine log or the developer log holds `needle`.
    bool Logged(const std::string& needle) { return AnyLineContains(needle); }
    bool StepUntilRequests(size_t count) {
        return StepUntil([&] { return backend.RequestCount() >= count; });
    }
};

}  // namespace devtoolstest
