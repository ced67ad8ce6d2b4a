#pragma once
// What the location panels reach in the app, for tests: an app controller registered with the
// backend services, its prompt manager with the shared message box, the legacy database manager
// (signed in when it holds a token), translations from a table, and panels on a canvas.
#include <map>
#include <string>

#include "backend/legacy/DatabaseManager.h"
#include "backend/web/BackendServices.h"
#include "core/testing/FakeAppController.h"
#include "core/testing/FakePromptManagerUI.h"
#include "core/ui/messages/MessageBoxUI.h"
#include "core/ui/panels/PanelLayout.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "host/localization/LocTranslations.h"

namespace location::test {

struct LocationApp {
    core::FakeAppController controller;
    core::FakePromptManagerUI* prompts = nullptr;
    backend::DatabaseManager* database = nullptr;
    engine::Transform* canvas = nullptr;
    std::map<std::string, std::string> translations;

    // Call with the test's engine current.
    void Install() {
        engine::SceneObject* c = engine::SceneObject::CreateWith<engine::RectTransform>("Canvas");
        core::PanelLayout::MakeCanvas(*c, 0);
        canvas = c->GetTransform();
        prompts = engine::SceneObject::Create("Prompts")->AddComponent<core::FakePromptManagerUI>();
        prompts->box = core::MessageBoxUI::Create(canvas);
        prompts->box->Setup();
        controller.uiPromptManager = prompts;
        database = engine::SceneObject::Create("DatabaseManager")->AddComponent<backend::DatabaseManager>();
        backend::BackendServices::SetAppController(&controller);
        auto translate = [this](const std::string& key, const std::string& placeholder) {
            auto it = translations.find(key);
            return it == translations.end() ? placeholder : it->second;
        };
        host::LocTranslations::SetSources(translate, translate);
    }

    void SignIn(bool signedIn) { database->SetAuthToken(signedIn ? "token" : ""); }

    // The shared box's message while it is shown, else empty.
    std::string BoxMessage() const {
        if (!prompts->box->GetSceneObject()->ActiveSelf()) return {};
        engine::Transform* t = prompts->box->GetTransform()->Find("Background/Message");
        return t ? t->GetSceneObject()->GetComponent<engine::Text>()->GetText() : std::string();
    }

    // A panel of type T on its own object under the canvas, with a canvas group.
    template <class T>
    T* MakePanel(const std::string& name) {
        engine::SceneObject* o = core::PanelLayout::FullScreen(canvas, name);
        o->AddComponent<engine::CanvasGroup>();
        return o->AddComponent<T>();
    }
};

}  // namespace location::test
