#pragma once
// Shared fixture of the debug pages' tests: the backend client's loopback fixture with an app data
// manager (token, user name, selected game) and helpers to read what the pages sent and logged.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "backend/legacy/DatabaseManagerLegacy.h"
#include "backend/tests/WebTestSupport.h"
#include "core/testing/FakeAppDataManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "tools/BackendRoutes.h"

namespace devtools::test {

inline constexpr const char* kAppToken = "app-token-1234";
inline constexpr const char* kFacadeToken = "facade-token-5678";
inline constexpr const char* kSelectedGame = "5f3566f7-d7d2-4714-9402-a5afccb4790e";

class PageTest : public backend::test::WebTest {
protected:
    PageTest() {
        tools::AddBackendRoutes(backend);
        appData = engine::SceneObject::Create("AppDataManager")->AddComponent<core::FakeAppDataManager>();
        appData->SetAuthToken(kAppToken);
        appData->SetUserName("tester");
        appData->SetGameIdSelected(kSelectedGame);
        controller.appDataManager = appData;
    }

    // The legacy backend facade, signed in with its own token.
    backend::DatabaseManager* AddDatabaseManager() {
        auto* manager = engine::SceneObject::Create("DatabaseManager")->AddComponent<backend::DatabaseManagerLegacy>();
        manager->SetAuthToken(kFacadeToken);
        return manager;
    }

    // Engine-log messages of one level, oldest first.
    std::vector<std::string> Logged(engine::LogType type) {
        std::vector<std::string> out;
        for (const auto& [t, text] : e.Log().Recent())
            if (t == type) out.push_back(text);
        return out;
    }
    bool Logged(engine::LogType type, const std::string& text) {
        for (const std::string& line : Logged(type))
            if (line == text) return true;
        return false;
    }
    // Steps until that line was logged (a request's outcome).
    bool StepUntilLogged(engine::LogType type, const std::string& text) {
        return StepUntil([&] { return Logged(type, text); });
    }

    static nlohmann::json Body(const tools::RecordedRequest& request) {
        return nlohmann::json::parse(request.body, nullptr, false);
    }

    core::FakeAppDataManager* appData = nullptr;
};

}  // namespace devtools::test
