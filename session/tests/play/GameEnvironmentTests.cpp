/*
 * Checks what is left of the sky when a play environment is torn down. Each row builds a small
 * scene with an AR controller and a camera, applies a skybox, destroys the environment, and
 * compares the render settings and the camera's clear flags with the row's expectation.
 */
#include <gtest/gtest.h>

#include "engine/ar/ARSessionOrigin.h"

#include "core/testing/FakeAppDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "location/ui/ARController.h"
#include "session/environment/GameEnvironment.h"

namespace session {
namespace {

// Without AR the sky goes and the camera falls back to a solid colour; with AR both stay. The
// third row has no environment object and shows that the sky is cleared all the same.
TEST(GameEnvironmentTest, DestroyEnvironmentClearsTheSkyOnlyWithoutAR) {
    struct Case {
        const char* name;
        bool arAllowed;
        bool withObject;
        bool skyKept;
    } cases[] = {
        {"no AR", false, true, false},
        {"AR", true, true, true},
        {"no AR, no environment object", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each row, so every row works on a scene of its own.
        engine::Engine e(engine::test::QuietOptions());
        auto* data = engine::SceneObject::Create("AppData")->AddComponent<core::FakeAppDataManager>();
        data->isARSupported = c.arAllowed;
        auto* ar = engine::SceneObject::Create("AR")->AddComponent<location::ARController>();
        auto* camera = engine::SceneObject::Create("Camera")->AddComponent<engine::Camera>();
        auto* origin = engine::SceneObject::Create("Origin")->AddComponent<engine::ARSessionOrigin>();
        // The environment is given no camera directly; it can reach this one through the AR
        // controller's origin.
        origin->camera = camera;
        ar->SetOrigin(origin);
        auto* environment = engine::SceneObject::Create("Play")->AddComponent<GameEnvironment>();
        environment->AppDataManager = data;
        environment->arController = ar;
        engine::SceneObject* scenery = c.withObject ? engine::SceneObject::Create("Scenery") : nullptr;
        environment->SetEnvironmentObject(scenery);

        std::shared_ptr<engine::Material> sky = engine::Material::Create("Skybox/Cubemap");
        environment->ApplySkybox(sky);
        // These must hold in every row, with or without AR. If the sky had never been set, the
        // check that it is cleared would pass without proving anything.
        ASSERT_EQ(engine::RenderSettings::Skybox(), sky);
        ASSERT_EQ(camera->ClearFlags(), engine::CameraClearFlags::Skybox);

        environment->DestroyEnvironment();
        // In the row without an object there is nothing whose end could be checked.
        if (scenery) {
            EXPECT_FALSE(engine::Exists(scenery));
        }
        EXPECT_EQ(environment->TransformEnvironment(), nullptr);
        // Compares pointers, so a kept sky has to be the very same material and not an equal one.
        EXPECT_EQ(engine::RenderSettings::Skybox() == sky, c.skyKept);
        EXPECT_EQ(camera->ClearFlags(),
                  c.skyKept ? engine::CameraClearFlags::Skybox : engine::CameraClearFlags::SolidColor);
    }
}

}  // namespace
}  // namespace session
