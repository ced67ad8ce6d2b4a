#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "backend/legacy/DatabaseManager.h"
#include "backend/offline/OfflineManager.h"
#include "backend/web/BackendServices.h"
#include "core/testing/FakeAppController.h"
#include "core/testing/FakePromptManagerUI.h"
#include "core/ui/legacy/MessageManager.h"
#include "core/ui/messages/MessageBoxUI.h"
#include "core/ui/panels/PanelLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/ui/RectTransform.h"
#include "host/bridge/legacy/SwiftEventManager.h"
#include "host/testing/RecordingPlatform.h"

namespace legacymap::test {

// The legacy messages (type, message) among the recorded host messages, analytics left out unless
// asked for.
inline std::vector<std::pair<int, std::string>> ParseLegacyMessages(const std::vector<std::string>& sent,
                                                                    bool withAnalytics = false) {
    std::vector<std::pair<int, std::string>> out;
    for (const std::string& text : sent) {
        nlohmann::json m = nlohmann::json::parse(text, nullptr, false);
        if (!m.is_object() || !m.contains("SwiftMessageType")) continue;
        int type = m["SwiftMessageType"].get<int>();
        if (type == 6 && !withAnalytics) continue;
        std::string message;
        if (m.contains("Payload") && m["Payload"].is_object() && m["Payload"].contains("Message") &&
            m["Payload"]["Message"].is_string())
            message = m["Payload"]["Message"].get<std::string>();
        out.emplace_back(type, message);
    }
    return out;
}

// The app services the legacy display reaches: the legacy bridge over a recording platform, the
// legacy data manager (signed in or not), the offline store, the message manager over a message
// box, and a canvas.
struct LegacyHud : ::testing::Test {
    engine::Engine e{Options()};
    core::FakeAppController controller;
    host::RecordingPlatform* platform = nullptr;
    host::SwiftEventManager* bridge = nullptr;
    backend::DatabaseManager* database = nullptr;
    std::shared_ptr<backend::OfflineManager> offline = std::make_shared<backend::OfflineManager>();
    core::FakePromptManagerUI* prompts = nullptr;
    engine::Transform* canvas = nullptr;

    static engine::EngineOptions Options() {
        engine::EngineOptions o = engine::test::QuietOptions();
        o.frameSeconds = 0.05;
        return o;
    }

    LegacyHud() {
        platform = engine::SceneObject::Create("Platform")->AddComponent<host::RecordingPlatform>();
        controller.platformService = platform;
        engine::SceneObject* c = engine::SceneObject::CreateWith<engine::RectTransform>("Canvas");
        core::PanelLayout::MakeCanvas(*c, 0);
        canvas = c->GetTransform();
        prompts = engine::SceneObject::Create("Prompts")->AddComponent<core::FakePromptManagerUI>();
        prompts->box = core::MessageBoxUI::Create(canvas);
        prompts->box->Setup();
        controller.uiPromptManager = prompts;
        backend::BackendServices::SetAppController(&controller);
        bridge = engine::SceneObject::Create("SwiftEventManager")->AddComponent<host::SwiftEventManager>();
        database = engine::SceneObject::Create("DatabaseManager")->AddComponent<backend::DatabaseManager>();
        engine::SceneObject::Create("MessageManager")->AddComponent<core::MessageManager>();
        offline->WhenEnabled();
    }
    ~LegacyHud() override {
        offline->WhenDisabled();
        backend::BackendServices::SetAppController(nullptr);
    }

    void SignIn(bool signedIn) { database->SetAuthToken(signedIn ? "token" : ""); }
    void SetOffline(bool on) { offline->SetUseOfflineMode(on); }

    // The legacy UI messages' codes (type 9) sent so far.
    std::vector<std::string> UIMessages() const {
        std::vector<std::string> out;
        for (auto& [type, message] : LegacyMessages())
            if (type == 9) out.push_back(message);
        return out;
    }

    // The legacy messages (type, message) sent so far, analytics left out unless asked for.
    std::vector<std::pair<int, std::string>> LegacyMessages(bool withAnalytics = false) const {
        return ParseLegacyMessages(platform->sent, withAnalytics);
    }

    // The analytics events' names, in order.
    std::vector<std::string> Events() const {
        std::vector<std::string> out;
        for (const std::string& text : platform->sent)
            for (const char* name : {"tappedCollectibleJournal", "tappedInfoCards", "spentTimeInGame",
                                     "enteredMarketPlace"})
                if (text.find(std::string("\\\"") + name + "\\\"") != std::string::npos ||
                    text.find(std::string("\"") + name + "\"") != std::string::npos)
                    out.push_back(name);
        return out;
    }

    std::vector<std::string> Warnings() {
        std::vector<std::string> out;
        for (auto& [t, msg] : e.Log().Recent())
            if (t == engine::LogType::Warning) out.push_back(msg);
        return out;
    }
    std::vector<std::string> Errors() {
        std::vector<std::string> out;
        for (auto& [t, msg] : e.Log().Recent())
            if (t == engine::LogType::Error) out.push_back(msg);
        return out;
    }
};

}  // namespace legacymap::test
