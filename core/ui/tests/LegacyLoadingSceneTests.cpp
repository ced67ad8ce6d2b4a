/*
 * Runs the legacy loading animation and the component that loads a scene behind it in a real
 * engine, with frames stepped by hand. A test creates the engine first, then a Panel, and the
 * scene tests hand the panel's LoadingAnimation to a LoadingScene component. Results are read from
 * the panel's active state, its texts, the errors the engine logged and a flag set by the
 * registered scene builder. The last test calls the animation directly and needs no frame at all.
 */
#include <gtest/gtest.h>

#include "core/ui/legacy/LoadingAnimation.h"
#include "core/ui/legacy/LoadingScene.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/render/VideoPlayer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace core {
namespace {

// The loading panel with its bar, texts and video.
struct Panel {
    LoadingAnimation* animation = nullptr;
    engine::SceneObject* panel = nullptr;

    // The video object hangs under the panel before LoadingAnimation is added, since videoPlayer
    // is left unassigned here and the component has to find it among its children. The panel is
    // switched off last, so a test that sees it active knows the animation did it.
    Panel() {
        engine::SceneObject* root = engine::SceneObject::CreateWith<engine::RectTransform>("LoadingAnimation");
        panel = engine::SceneObject::CreateWith<engine::RectTransform>("panel_Loading");
        panel->GetTransform()->SetParent(root->GetTransform(), false);
        auto* video = engine::SceneObject::Create("Video");
        video->AddComponent<engine::VideoPlayer>()->SetPlayOnAwake(false);
        video->GetTransform()->SetParent(panel->GetTransform(), false);
        animation = root->AddComponent<LoadingAnimation>();
        animation->panel_Loading = panel;
        animation->slider_progress =
            engine::SceneObject::CreateWith<engine::RectTransform>("Slider")->AddComponent<engine::Slider>();
        animation->text_progress =
            engine::SceneObject::CreateWith<engine::RectTransform>("Progress")->AddComponent<engine::Text>();
        animation->text_message =
            engine::SceneObject::CreateWith<engine::RectTransform>("Message")->AddComponent<engine::Text>();
        animation->showProgressBar = true;
        panel->SetActive(false);
    }
};

// No scene is registered here, so the load fails on the name ARGameScene. Three frames leave a
// single error, not one per frame, and the panel is still off afterwards.
TEST(LegacyLoadingScene, UnknownSceneIsLoggedAndNothingLoads) {
    engine::Engine e(engine::test::QuietOptions());
    Panel p;
    auto* scene = engine::SceneObject::Create("LoadingScene")->AddComponent<LoadingScene>();
    scene->loadingAnimation = p.animation;
    e.Step(3);
    auto errors = engine::test::LoggedErrors(e);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("ARGameScene"), std::string::npos);
    EXPECT_FALSE(p.panel->ActiveSelf());
    EXPECT_TRUE(engine::Exists(scene));
}

TEST(LegacyLoadingScene, LoadsTheSceneBehindTheAnimation) {
    engine::Engine e(engine::test::QuietOptions());
    bool built = false;
    e.Scenes().RegisterScene(LoadingScene::SceneName, [&](engine::Scene) { built = true; });
    Panel p;
    ASSERT_NE(p.animation->videoPlayer.Get(), nullptr);  // found among the children
    auto* scene = engine::SceneObject::Create("LoadingScene")->AddComponent<LoadingScene>();
    scene->loadingAnimation = p.animation;
    // One frame brings up the panel but does not yet run the scene builder, so the animation is on
    // screen before the load. The builder has to run within the next 30 frames.
    e.Step(1);
    EXPECT_TRUE(p.panel->ActiveSelf());
    EXPECT_FALSE(built);
    e.Step(30);
    EXPECT_TRUE(built);
    EXPECT_TRUE(engine::test::LoggedErrors(e).empty());
}

TEST(LegacyLoadingAnimation, ProgressTextCutsTowardZero) {
    engine::Engine e(engine::test::QuietOptions());
    Panel p;
    p.animation->StartAnimation("Hi");
    EXPECT_TRUE(p.panel->ActiveSelf());
    EXPECT_EQ(p.animation->text_message->GetText(), "Hi");
    EXPECT_EQ(p.animation->videoPlayer->Url(), LoadingAnimation::VideoPath());
    // 0.999 is 99.9 percent and is cut to 99%, where rounding would already claim 100%. With
    // showProgressBar off, the later 0.5 leaves this text untouched.
    p.animation->SetProgressBar(0.999f);
    EXPECT_EQ(p.animation->text_progress->GetText(), "99%");
    p.animation->showProgressBar = false;
    p.animation->SetProgressBar(0.5f);
    EXPECT_EQ(p.animation->text_progress->GetText(), "99%");
    p.animation->StopAnimation();
    EXPECT_FALSE(p.panel->ActiveSelf());
}

}  // namespace
}  // namespace core
