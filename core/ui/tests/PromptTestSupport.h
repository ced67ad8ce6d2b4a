#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ui/prompts/PromptManagerUI.h"
#include "core/ui/tests/UiTestSupport.h"
#include "engine/core/HostChannel.h"
#include "engine/core/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

namespace coreuitest {

// A fresh engine (20 frames a second) with an event system, the app controller and the prompt
// manager instantiated from its template and set up, as the start-up does it.
struct PromptScene : ::testing::Test {
    engine::Engine e{Options()};
    AppWithPlatform app;
    core::PromptManagerUI* manager = nullptr;
    std::vector<std::string> log;

    void SetUp() override {
        engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        core::PromptManagerUI::RegisterTemplate();
        engine::SceneObject* root = e.GetTemplates().Instantiate(core::PromptManagerUI::TemplateName);
        ASSERT_NE(root, nullptr);
        manager = root->GetComponent<core::PromptManagerUI>();
        ASSERT_NE(manager, nullptr);
        app.controller.uiPromptManager = manager;
        manager->Setup();
    }

    // Taps an object of the manager's layout as the host simulator does.
    bool Tap(const std::string& path) {
        return e.Host().Tap(std::string(core::PromptManagerUI::TemplateName) + "/" + path);
    }

    engine::Delegate<void()> Note(const std::string& what) {
        return [this, what] { log.push_back(what); };
    }

    static float AlphaOf(const core::BaseUI* panel) {
        const engine::CanvasGroup* group = panel->GetComponent<engine::CanvasGroup>();
        return group ? group->Alpha() : -1;
    }
};

}  // namespace coreuitest
