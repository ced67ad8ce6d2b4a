#pragma once
// A location scene for the tests: an event system (created first, so it takes each frame's
// presses before the placement looks at them), a canvas, a main camera, and the AR session,
// origin and placement controller on the engine's AR stand-in.
#include <gtest/gtest.h>

#include "core/ui/panels/PanelLayout.h"
#include "engine/ar/ARSession.h"
#include "engine/ar/ARSessionOrigin.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/input/InputInjector.h"
#include "engine/media/DeviceSupport.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "location/ar/ARDragger.h"
#include "location/ar/ARGuidePanel.h"
#include "location/ar/ARScaler.h"
#include "location/ui/ARController.h"

namespace location::test {

class LocationScene : public ::testing::Test {
public:
    engine::Engine e{engine::test::QuietOptions()};
    engine::EventSystem* events = nullptr;
    engine::Transform* canvas = nullptr;
    engine::Camera* mainCamera = nullptr;

    LocationScene() {
        events = engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        engine::SceneObject* c = engine::SceneObject::CreateWith<engine::RectTransform>("Canvas");
        core::PanelLayout::MakeCanvas(*c, 0);
        canvas = c->GetTransform();
        engine::SceneObject* cam = engine::SceneObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        mainCamera = cam->AddComponent<engine::Camera>();
    }

    // The placement with its session, an origin whose camera stands at the world origin looking
    // along +z, the dragger on the origin, the guide panel and a root with a scaler.
    struct AR {
        ARController* controller = nullptr;
        engine::ARSessionOrigin* origin = nullptr;
        engine::Transform* root = nullptr;
        ARScaler* scaler = nullptr;
    };
    AR MakeAR() {
        engine::DeviceSupport::SetIsARSupported(true);
        AR ar;
        ar.controller = engine::SceneObject::Create("ARController")->AddComponent<ARController>();
        ar.origin = engine::SceneObject::Create("AR Session Origin")->AddComponent<engine::ARSessionOrigin>();
        engine::SceneObject* cam = engine::SceneObject::Create("AR Camera");
        cam->GetTransform()->SetParent(ar.origin->GetTransform(), false);
        ar.origin->camera = cam->AddComponent<engine::Camera>();
        auto* dragger = ar.origin->GetSceneObject()->AddComponent<ARDragger>();
        dragger->SetEnabled(false);
        ar.controller->SetOrigin(ar.origin);
        ar.controller->SetSession(engine::SceneObject::Create("AR Session")->AddComponent<engine::ARSession>());
        ar.controller->SetDragger(dragger);
        ar.controller->SetGuidePanel(ARGuidePanel::Create(canvas));
        engine::SceneObject* root = engine::SceneObject::Create("Root3D");
        root->GetTransform()->SetPosition({1, 2, 3});
        ar.root = root->GetTransform();
        ar.scaler = root->AddComponent<ARScaler>();
        ar.scaler->SetEnabled(false);
        ar.controller->SetScaler(ar.scaler);
        return ar;
    }

    // The text the guide shows (its active group's), empty when none.
    std::string GuideText(ARController& controller) {
        ARGuidePanel* panel = controller.GuidePanel();
        if (!panel || !panel->GetSceneObject()->ActiveSelf()) return {};
        for (auto g : {ARGuidePanel::Guide::Scan, ARGuidePanel::Guide::ScanComplete, ARGuidePanel::Guide::Place,
                       ARGuidePanel::Guide::Start, ARGuidePanel::Guide::Lights}) {
            const ARGuidePanel::Group& group = panel->GroupForGuide(g);
            if (group.panel && group.panel->ActiveSelf()) return group.textKey;
        }
        return {};
    }

    void Tap(engine::Vector2 at) {
        engine::InputInjector::Tap(0, at);
        e.Step(2);
    }
};

}  // namespace location::test
