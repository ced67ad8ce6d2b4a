/*
 * Drives a CollectibleVideoUI over a written clip and checks when its skip button shows, which
 * preference key it leaves and which events it raises. The fixture wires a small panel by hand and
 * runs Setup; the tests then set a video and step the engine until the panel is visible. Calling
 * SignIn before the video is shown is what separates the player's case from the guest's.
 */
#include <gtest/gtest.h>

#include "backend/legacy/DatabaseManagerLegacy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Text.h"
#include "host/localization/ScriptLocalization.h"
#include "video/player/CollectibleVideoUI.h"
#include "video/tests/VideoTestUtil.h"

namespace video {
namespace {

class CollectibleVideoUITest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneObject* o = engine::SceneObject::Create("CollectibleVideo");
        panel = o->AddComponent<CollectibleVideoUI>();
        engine::SceneObject* image = engine::SceneObject::Create("Image");
        image->GetTransform()->SetParent(o->GetTransform());
        panel->_videoImage = image->AddComponent<engine::RawImage>();
        engine::SceneObject* skip = engine::SceneObject::Create("Skip");
        skip->GetTransform()->SetParent(o->GetTransform());
        panel->_buttonSkip = skip->AddComponent<engine::Button>();
        // The label hangs below the button and is not handed to the panel, so the translated text
        // checked later has to reach it through Setup.
        engine::SceneObject* label = engine::SceneObject::Create("Label");
        label->GetTransform()->SetParent(skip->GetTransform());
        text = label->AddComponent<engine::Text>();
        // Runs after the image and the button are assigned, since the first test expects Setup to
        // have already put the render texture on that image.
        panel->Setup();
        path = test::WriteClip(20);
    }
    void SignIn() {
        engine::SceneObject::Create("DatabaseManager")->AddComponent<backend::DatabaseManagerLegacy>()->SetAuthToken("t");
    }
    bool SkipShown() const { return panel->_buttonSkip->GetSceneObject()->ActiveSelf(); }
    // Shows a video and waits until the panel is up.
    void ShowVideo() {
        panel->SetVideo("c1", path, "intro");
        // ASSERT_TRUE returns from the enclosing function, which is why this helper must return
        // void.
        ASSERT_TRUE(engine::test::StepUntil(e, [&] { return panel->IsVisible(); }, 200));
    }

    // Declared first so that the engine exists before SetUp creates scene objects, and is
    // destroyed after the other members.
    engine::Engine e{engine::test::QuietOptions()};
    CollectibleVideoUI* panel = nullptr;
    engine::Text* text = nullptr;
    std::string path;
};

TEST_F(CollectibleVideoUITest, SetsUpHiddenWithATranslatedSkipButton) {
    EXPECT_FALSE(panel->IsVisible());
    EXPECT_TRUE(panel->GetSceneObject()->ActiveSelf()) << "stays active while hidden";
    EXPECT_FALSE(SkipShown());
    EXPECT_EQ(text->GetText(), host::ScriptLocalization::REACTION_SKIP());
    EXPECT_EQ(panel->_videoImage->GetTexture(), panel->GetRenderTexture());
    EXPECT_EQ(panel->GetVideo()->GetSceneObject()->Name(), "Video - Collectible Video");
}

TEST_F(CollectibleVideoUITest, ASignedInPlayerMaySkipOnlyAVideoPlayedBefore) {
    SignIn();
    ShowVideo();
    EXPECT_FALSE(SkipShown());
    // The key joins the id and the type: "c1" and "intro" give "c1_intro".
    EXPECT_EQ(panel->GetVideoKey(), "c1_intro");
    EXPECT_TRUE(e.GetPrefs().HasKey("c1_intro"));
    panel->Hide();
    // Same id and type as before, so the key recorded by the first showing is found and skipping
    // is allowed.
    ShowVideo();
    EXPECT_TRUE(SkipShown());
}

TEST_F(CollectibleVideoUITest, AGuestMayAlwaysSkipAndLeavesNoRecord) {
    ShowVideo();
    EXPECT_TRUE(SkipShown());
    EXPECT_FALSE(e.GetPrefs().HasKey("c1_intro"));
    std::string skipped;
    panel->OnSkipClicked += [&](const std::string& type) { skipped = type; };
    panel->_buttonSkip->onClick();
    EXPECT_EQ(skipped, "intro");
}

TEST_F(CollectibleVideoUITest, ReportsTheEndAndHidingStopsTheVideo) {
    std::string done;
    panel->OnPlayDone += [&](const std::string& type) { done = type; };
    ShowVideo();
    // Nothing skips or hides the panel here, so the event can only come from the clip running out.
    ASSERT_TRUE(engine::test::StepUntil(e, [&] { return !done.empty(); }, 300));
    EXPECT_EQ(done, "intro");
    panel->Hide();
    EXPECT_FALSE(panel->GetVideo()->IsPlaying());
    EXPECT_FALSE(panel->GetVideo()->IsPrepared());
    EXPECT_FALSE(panel->GetRenderTexture()->IsCreated());
}

}  // namespace
}  // namespace video
