/*
 * Checks how the preview parts turn a video path into a URL and how their video routine ends,
 * using a player whose file doesn't exist. Showing resolves the player's URL and starts a routine
 * that frames carry on. It ends when the video fails or when the component is disabled, and it can
 * be started again after either.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/ui/controls/CanvasFader.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/render/VideoPlayer.h"
#include "engine/services/DataPaths.h"
#include "engine/services/FileUtil.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "legacymap/PreviewModeParts.h"

namespace legacymap::test {
namespace {

struct Preview {
    // Declared first, so the engine exists before the constructor creates scene objects and is
    // destroyed after the other members.
    engine::Engine e{engine::test::QuietOptions()};
    PreviewModeParts* parts = nullptr;
    engine::VideoPlayer* player = nullptr;

    Preview() {
        engine::SceneObject* root = engine::SceneObject::CreateWith<engine::RectTransform>("PreviewModeParts");
        engine::SceneObject* video = engine::SceneObject::CreateWith<engine::RectTransform>("Video");
        video->GetTransform()->SetParent(root->GetTransform(), false);
        video->AddComponent<engine::CanvasGroup>();
        video->AddComponent<core::CanvasFader>();
        video->AddComponent<engine::RawImage>();
        player = video->AddComponent<engine::VideoPlayer>();
        player->SetSource(engine::VideoSource::Url);
        // The file is missing on purpose: preparing it fails, and no test needs a real video.
        player->SetUrl("[StreamingAssets]/no-such-preview.mp4");
        parts = root->AddComponent<PreviewModeParts>();
        parts->Player = player;
        e.Step(1);
    }
};

TEST(LegacyPreviewModeParts, TheMarkerBecomesTheStreamingAssetsFolderAndEveryPathAFileUri) {
    Preview p;
    const std::string folder = p.e.Paths().StreamingAssetsPath();
    EXPECT_EQ(PreviewModeParts::ResolveUrl("[StreamingAssets]/a.mp4"), engine::File::ToFileUri(folder + "/a.mp4"));
    // A bare path gets the file scheme, while an address that already has a scheme, web or file,
    // is left as it is.
    EXPECT_EQ(PreviewModeParts::ResolveUrl("/videos/a.mp4"), "file:///videos/a.mp4");
    EXPECT_EQ(PreviewModeParts::ResolveUrl("https://host/a.mp4"), "https://host/a.mp4");
    EXPECT_EQ(PreviewModeParts::ResolveUrl("file:///videos/a.mp4"), "file:///videos/a.mp4");
}

TEST(LegacyPreviewModeParts, AFailedVideoEndsTheRoutineWithNothingShownAndALaterShowTriesAgain) {
    Preview p;
    p.parts->ShowVideo();
    p.parts->ShowVideo();
    // Showing writes the resolved address back to the player, so the marker is gone from its URL.
    EXPECT_EQ(p.player->Url().rfind("file://", 0), 0u) << p.player->Url();
    // The limit of 30 frames makes a routine that never ends fail the next check instead of
    // hanging the test.
    for (int frame = 0; frame < 30 && p.parts->IsShowingVideo(); ++frame) p.e.Step(1);
    EXPECT_FALSE(p.parts->IsShowingVideo());
    EXPECT_FALSE(p.player->IsPlaying());
    // The error count after the first failure is the mark to beat: only a second attempt can raise
    // it.
    const size_t errors = engine::test::LoggedErrors(p.e).size();
    EXPECT_GT(errors, 0u);
    p.parts->ShowVideo();
    for (int frame = 0; frame < 30 && p.parts->IsShowingVideo(); ++frame) p.e.Step(1);
    EXPECT_GT(engine::test::LoggedErrors(p.e).size(), errors) << "the second show prepares again";
}

TEST(LegacyPreviewModeParts, DisablingThePartsStopsTheRoutine) {
    Preview p;
    p.player->SetUrl("https://127.0.0.1:1/never.mp4");
    p.parts->ShowVideo();
    // No frame is stepped after the show, so the video has had no chance to fail and disabling is
    // what ends the routine.
    ASSERT_TRUE(p.parts->IsShowingVideo());
    p.parts->SetEnabled(false);
    EXPECT_FALSE(p.parts->IsShowingVideo());
    p.parts->SetEnabled(true);
    p.parts->ShowVideo();
    EXPECT_TRUE(p.parts->IsShowingVideo());
}

}  // namespace
}  // namespace legacymap::test
