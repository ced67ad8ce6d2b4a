/*
 * Takes the manager from Init to Cleanup, once for a signed-in player and once for a guest, and
 * checks the avatar's parent, state key, look and behaviour.
 */
#include <gtest/gtest.h>

#include "avatar/model/AvatarInGameManager.h"
#include "avatar/model/InGameAvatar.h"
#include "core/testing/FakeAppDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/tests/TestEngine.h"

namespace {

TEST(AvatarInGameManager, AvatarGetsTheStateKeyAndTheLookOfThePlayerKind) {
    struct Case {
        bool signedIn;
        bool defaultPreset;
    };
    for (Case c : {Case{true, false}, Case{false, true}}) {
        // A new engine for each case keeps templates and scene objects from carrying over.
        engine::Engine e(engine::test::QuietOptions());
        // The template builds nothing, so the avatar component must be the one the manager adds.
        e.GetTemplates().Register("InGameAvatar", [](engine::SceneObject&) {});
        auto* app = engine::SceneObject::Create("App")->AddComponent<core::FakeAppDataManager>();
        if (c.signedIn) app->SetAuthToken("token");
        // Both cases have a user name, which shows that the sign-in state alone picks the look.
        app->SetUserName("ana");
        engine::SceneObject* root = engine::SceneObject::Create("Root3D");
        auto* manager = engine::SceneObject::Create("Avatar")->AddComponent<avatar::AvatarInGameManager>();
        manager->Init(app, root->GetTransform(), "HOMEPAGE");
        manager->Setup();
        manager->StartAI();  // no avatar yet: nothing
        manager->InstantiateAvatar();
        avatar::InGameAvatar* a = manager->Avatar();
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->GetTransform()->Parent(), root->GetTransform());
        EXPECT_EQ(a->StateKey(), "HOMEPAGE");
        EXPECT_EQ(a->IsDefaultPreset(), c.defaultPreset);
        manager->StartAI();
        EXPECT_TRUE(a->IsAIRunning());
        // The avatar's object is destroyed here, so the pointer taken above must not be used
        // afterwards.
        manager->Cleanup();
        EXPECT_EQ(manager->Avatar(), nullptr);
    }
}

}  // namespace
