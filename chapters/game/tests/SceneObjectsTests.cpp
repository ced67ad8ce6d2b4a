/*
 * Checks how chapter and spendable environments are placed in the scene, and how a tapped
 * spendable flies to its target. The SceneObjects fixture registers one template and selects one
 * chapter and one spendable, both of type Kingdom; tests then add a matching environment and
 * create the component under test. The Spendable fixture adds a camera and counters on top. Log
 * and skybox outlive a single loop case, so the table tests reset or slice them for each case.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "chapters/data/TumbraDataCollectible.h"
#include "chapters/data/TumbraDataEnvironment.h"
#include "chapters/data/TumbraDataManager.h"
#include "chapters/data/TumbraDataSpendable.h"
#include "chapters/game/TumbraEnvironment.h"
#include "chapters/game/TumbraSpendableEnvironment.h"
#include "chapters/game/TumbraSpendableObject.h"
#include "core/testing/FakeAppDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/PointerEventData.h"
#include "session/data/ListDataEnvironment.h"

namespace chapters {
namespace {

struct SceneObjects : ::testing::Test {
    // One engine serves a whole test, including all the cases of a loop. The raw pointers below
    // are not freed by the fixture.
    engine::Engine e{engine::test::QuietOptions()};
    core::FakeAppDataManager* appData = nullptr;
    TumbraDataManager* games = nullptr;
    engine::Transform* root = nullptr;

    SceneObjects() {
        engine::SceneObject* services = engine::SceneObject::Create("Services");
        appData = services->AddComponent<core::FakeAppDataManager>();
        games = services->AddComponent<TumbraDataManager>();
        games->Setup();
        // Starts with an empty list, so a test that adds nothing sees the missing-environment
        // path.
        games->localEnvironments = std::make_shared<session::ListDataEnvironment>();
        root = engine::SceneObject::Create("Root3d")->GetTransform();
        e.GetTemplates().Register("TestEnvironment", [](engine::SceneObject& o) {
            // The 45 degree turn makes the two placements distinguishable: the chapter environment
            // has to reset it, the spendable environment has to keep it.
            o.GetTransform()->SetLocalRotation(engine::Quaternion::Euler({0, 45, 0}));
        });
        auto chapter = std::make_shared<TumbraDataCollectible>();
        chapter->Id = "chapter";
        // Must match the type that AddEnvironment uses, since the environment is looked up for the
        // selected item. The spendable below follows the same rule.
        chapter->EnvironmentType = TumbraDataEnvironment::Type::Kingdom;
        games->Collectibles().push_back(chapter);
        games->SetSelectedCollectibleId("chapter");
        auto spendable = std::make_shared<TumbraDataSpendable>();
        spendable->Id = "spendable";
        spendable->EnvironmentType = TumbraDataEnvironment::Type::Kingdom;
        games->Spendables().push_back(spendable);
        games->SetSelectedSpendableId("spendable");
    }

    // Adds an environment of the type both selected items ask for. An empty templateKey stands for
    // an environment without an object to place.
    void AddEnvironment(std::string templateKey, std::string sky) {
        auto environment = std::make_shared<TumbraDataEnvironment>();
        environment->EnvironmentType = TumbraDataEnvironment::Type::Kingdom;
        environment->Template = std::move(templateKey);
        environment->SkyboxMaterial = std::move(sky);
        games->localEnvironments->List->push_back(environment);
    }

    // Creates the component on a new object at each call and fills in its dependencies by hand, so
    // they must be set before any of its methods run.
    template <class T>
    T* Environment() {
        T* environment = engine::SceneObject::Create("State")->AddComponent<T>();
        environment->Root3d = root;
        environment->GameDataManager = games;
        environment->AppDataManager = appData;
        return environment;
    }
};

TEST_F(SceneObjects, TheChapterEnvironmentPlacesItsTemplateAndItsSkyOnlyWithoutAR) {
    struct Case {
        const char* name;
        bool hasEnvironment;
        const char* templateKey;
        bool ar;
        bool placed;
        const char* sky;  // the scene's sky afterwards; null for none
        // Exact messages in order. Without an environment, placing the object and applying the sky
        // each log one, hence two equal entries.
        std::vector<std::string> errors;
    };
    for (const Case& c : {
             Case{"without AR", true, "TestEnvironment", false, true, "Sky/Dawn", {}},
             Case{"with AR the sky stays", true, "TestEnvironment", true, true, nullptr, {}},
             Case{"no template: nothing, silently", true, "", false, false, "Sky/Dawn", {}},
             Case{"no environment", false, "", false, false, nullptr,
                  {"Error finding environment to apply", "Error finding environment to apply"}},
         }) {
        SCOPED_TRACE(c.name);
        games->localEnvironments->List->clear();
        if (c.hasEnvironment) AddEnvironment(c.templateKey, "Sky/Dawn");
        // Support and toggle are set together, so a case has AR either fully on or fully off.
        appData->isARSupported = c.ar;
        appData->SetARToggle(c.ar);
        // The skybox is global, so the sky of the previous case would otherwise pass for the
        // result of this one.
        engine::RenderSettings::SetSkybox(nullptr);
        // The log keeps growing across cases; only the entries after this mark belong to the
        // current one.
        const size_t errorsBefore = engine::test::LoggedErrors(e).size();

        auto* environment = Environment<TumbraEnvironment>();
        environment->InstantiateEnvironment();
        environment->ApplyEnvironmentSkybox();

        ASSERT_EQ(environment->EnvironmentObject() != nullptr, c.placed);
        if (c.placed) {
            engine::Transform* t = environment->EnvironmentObject()->GetTransform();
            EXPECT_EQ(t->Parent(), root);
            EXPECT_EQ(t->LocalPosition(), engine::Vector3(0, 0, 0));
            // The template's own 45 degrees must be gone.
            EXPECT_EQ(t->LocalRotation(), engine::Quaternion::Identity());
        }
        std::shared_ptr<engine::Material> sky = engine::RenderSettings::Skybox();
        EXPECT_EQ(sky ? sky->Name() : std::string("none"), c.sky ? c.sky : "none");
        const auto errors = engine::test::LoggedErrors(e);
        EXPECT_EQ(std::vector<std::string>(errors.begin() + static_cast<long>(errorsBefore), errors.end()), c.errors);
        // Removes the placed object before the next case puts another one under the same root.
        environment->DestroyEnvironment();
    }
}

TEST_F(SceneObjects, TheSpendableEnvironmentStandsJustBelowTheRootWithItsOwnRotation) {
    AddEnvironment("TestEnvironment", "");
    // The root is moved and turned so that a mix-up of local and world values would show.
    root->SetPosition({1, 2, 3});
    root->SetRotation(engine::Quaternion::Euler({0, 90, 0}));
    auto* environment = Environment<TumbraSpendableEnvironment>();
    environment->InstantiateEnvironment();
    ASSERT_NE(environment->EnvironmentObject(), nullptr);
    engine::Transform* t = environment->EnvironmentObject()->GetTransform();
    EXPECT_EQ(t->Parent(), root);
    // The environment sits 0.01 below the root: 2 - 0.01 = 1.99. The root's turn about the
    // vertical axis does not change that offset.
    EXPECT_NEAR((t->Position() - engine::Vector3(1, 1.99f, 3)).Magnitude(), 0, 1e-5);
    // Local rotation is compared, so the root's 90 degrees stay out and the template's 45 remain.
    EXPECT_NEAR(engine::Quaternion::Angle(t->LocalRotation(), engine::Quaternion::Euler({0, 45, 0})), 0, 1e-3);
}

struct Spendable : SceneObjects {
    engine::Camera* camera = nullptr;
    int pickUps = 0;
    int collected = 0;

    Spendable() {
        camera = engine::SceneObject::Create("Main Camera")->AddComponent<engine::Camera>();
        camera->GetSceneObject()->SetTag("MainCamera");
    }

    // Builds a spendable at half size, so that growing to full size and then shrinking can both be
    // measured, and runs one frame before handing it over.
    TumbraSpendableObject* Make() {
        engine::SceneObject* object = engine::SceneObject::Create("Spendable");
        object->GetTransform()->SetPosition({0, 0, 3});
        object->GetTransform()->SetLocalScale({0.5f, 0.5f, 0.5f});
        auto* spendable = object->AddComponent<TumbraSpendableObject>();
        spendable->arrowObject = engine::SceneObject::Create("Arrow");
        spendable->AddOnPickUp([this](session::SpendableObject*) { ++pickUps; });
        spendable->AddOnCollected([this](session::SpendableObject*) { ++collected; });
        e.Step();
        return spendable;
    }
};

TEST_F(Spendable, ATapCollectsItOnceAndItFliesIntoTheInventoryTarget) {
    struct Case {
        const char* name;
        // A viewport position, with {0, 0} at the bottom left and {1, 1} at the top right.
        engine::Vector2 target;
    };
    for (const Case& c : {Case{"the bottom-left corner", {0, 0}}, Case{"an inventory button", {0.8f, 0.1f}}}) {
        SCOPED_TRACE(c.name);
        // The callbacks add to counters shared by all spendables of the fixture, so each case
        // starts from zero.
        pickUps = collected = 0;
        TumbraSpendableObject* spendable = Make();
        spendable->Init(c.target);
        engine::PointerEventData tap;
        spendable->OnPointerClick(tap);
        // The second tap comes before any frame has passed, so the spendable must already count as
        // collected after the first.
        spendable->OnPointerClick(tap);
        EXPECT_EQ(pickUps, 1);
        EXPECT_TRUE(spendable->IsCollected());
        EXPECT_FALSE(spendable->arrowObject->ActiveSelf());

        // In the middle of the view, half a unit in front of the camera, at full size.
        e.StepSeconds(TumbraSpendableObject::FLY_TO_AIR_TIME + 0.1);
        EXPECT_NEAR((spendable->GetTransform()->Position() - camera->ViewportToWorldPoint({0.5f, 0.5f, 0.5f})).Magnitude(),
                    0, 1e-4);
        EXPECT_NEAR(spendable->GetTransform()->LocalScale().x, 1, 1e-5);
        EXPECT_EQ(collected, 0);

        e.StepSeconds(TumbraSpendableObject::WaitInAirSeconds + TumbraSpendableObject::FLY_TO_COLLECT_TIME + 0.2);
        EXPECT_EQ(collected, 1);
        // The object is switched off, not destroyed, which is why its transform can still be read
        // below.
        EXPECT_FALSE(spendable->GetSceneObject()->ActiveSelf());
        // The flight ends 0.02 beyond the near clip plane, so the spendable stays in view right up
        // to the target.
        const engine::Vector3 end =
            camera->ViewportToWorldPoint({c.target.x, c.target.y, camera->NearClipPlane() + 0.02f});
        EXPECT_NEAR((spendable->GetTransform()->Position() - end).Magnitude(), 0, 1e-4);
        EXPECT_NEAR(spendable->GetTransform()->LocalScale().x, 0.1f, 1e-5);
    }
}

}  // namespace
}  // namespace chapters
