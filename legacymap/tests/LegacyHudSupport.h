/*
 * Sets up what the tests of the legacy display share, so that a test can build a panel on the
 * canvas and read back what it sent or logged. The constructor creates the scene objects, fills in
 * the fake controller and publishes it through a static setter; the destructor takes that back.
 * Tests switch sign-in and offline mode through small helpers, and read outgoing messages from the
 * recording platform and warnings or errors from the engine's log.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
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
#include "engine/core/EngineOptions.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/ui/RectTransform.h"
#include "host/bridge/legacy/SwiftEventManager.h"
#include "host/testing/RecordingPlatform.h"
#include "legacymap/tests/LegacyMessagesSent.h"

namespace legacymap::test {

// The app services the legacy display reaches: the legacy bridge over a recording platform, the
// legacy data manager (signed in or not), the offline store, the message manager over a message
// box, and a canvas.
struct LegacyHud : ::testing::Test {
    // Declared first because members are built in order and destroyed in reverse: the engine must
    // exist before the constructor creates scene objects, and it outlives the other members.
    engine::Engine e{Options()};
    core::FakeAppController controller;
    // The plain pointers here refer to components and transforms of scene objects made in the
    // constructor; the fixture does not delete them.
    host::RecordingPlatform* platform = nullptr;
    host::SwiftEventManager* bridge = nullptr;
    backend::DatabaseManager* database = nullptr;
    // This is no scene component, so the fixture calls its enable and disable steps by hand.
    std::shared_ptr<backend::OfflineManager> offline = std::make_shared<backend::OfflineManager>();
    core::FakePromptManagerUI* prompts = nullptr;
    engine::Transform* canvas = nullptr;

    static engine::EngineOptions Options() {
        engine::EngineOptions o = engine::test::QuietOptions();
        // At 0.05 seconds a frame, stepping half a second takes ten frames, which gives slides and
        // fades several steps to run through.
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
        // Published once its platform and prompts are filled in, and before the bridge, the data
        // manager and the message manager are added, so that these start with a complete
        // controller.
        backend::BackendServices::SetAppController(&controller);
        bridge = engine::SceneObject::Create("SwiftEventManager")->AddComponent<host::SwiftEventManager>();
        database = engine::SceneObject::Create("DatabaseManager")->AddComponent<backend::DatabaseManager>();
        engine::SceneObject::Create("MessageManager")->AddComponent<core::MessageManager>();
        offline->WhenEnabled();
    }
    ~LegacyHud() override {
        offline->WhenDisabled();
        // The controller is a member and is about to be destroyed; without this the static pointer
        // would outlive it.
        backend::BackendServices::SetAppController(nullptr);
    }

    // May be called again within a test; the last call decides.
    void SignIn(bool signedIn) { database->SetAuthToken(signedIn ? "token" : ""); }
    void SetOffline(bool on) { offline->SetUseOfflineMode(on); }

    // The legacy UI messages' codes (type 9) sent so far.
    std::vector<std::string> UIMessages() const {
        std::vector<std::string> out;
        // The type is 9 for each of these, so just the text is kept. A message without a text
        // payload still adds an empty entry.
        for (auto& [type, message] : LegacyMessagesSent(*platform, 9)) out.push_back(message);
        return out;
    }

    // Reads the recent log without clearing it, so a test that compares the whole list calls
    // ClearRecent before the step it checks. The same goes for Errors.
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
