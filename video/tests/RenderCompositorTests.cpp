/*
 * Runs RenderCompositor on a small camera and canvas rig and checks the timestamps of the composed
 * file, the refused calls and the cleanup after an early end. The fixture puts the compositor
 * beside its camera, and AddInput hangs each clip's image below the canvas which that camera
 * renders. A test starts Composite, steps the engine until the task completes, then reads the
 * result back with Times or looks at the folder with Recordings.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/media/MP4FrameReader.h"
#include "engine/render/Camera.h"
#include "engine/render/SystemInfo.h"
#include "engine/services/DataPaths.h"
#include "engine/services/FileUtil.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "video/capture/RenderCompositor.h"
#include "video/tests/VideoTestUtil.h"

namespace video {
namespace {

// Gives an empty list for a file without frames, which is how the test with a missing input
// recognises its result.
std::vector<int64_t> Times(const std::string& path) {
    engine::MP4FrameReader reader(path);
    std::vector<int64_t> out;
    for (const auto& f : reader.ReadFrames()) out.push_back(f.timestamp);
    return out;
}

class RenderCompositorTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneObject* root = engine::SceneObject::Create("Compositor");
        camera = root->AddComponent<engine::Camera>();
        camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(engine::Color(0, 0, 0, 1));
        compositor = root->AddComponent<RenderCompositor>();
        // Both sides are even; a width of 63 is refused in the failure test.
        compositor->outputSize = {64, 36};
        engine::SceneObject* canvasObject = engine::SceneObject::CreateWith<engine::RectTransform>("Canvas");
        canvasObject->GetTransform()->SetParent(root->GetTransform());
        auto* canvas = canvasObject->AddComponent<engine::Canvas>();
        canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
        // Rendering the canvas through this camera is what brings the input images into the
        // composed picture.
        canvas->SetWorldCamera(camera);
        canvasRoot = canvasObject;
    }
    RenderCompositorInput* AddInput(const std::string& path) {
        engine::SceneObject* o = engine::SceneObject::CreateWith<engine::RectTransform>("Input");
        o->GetTransform()->SetParent(canvasRoot->GetTransform());
        // The image and the fitter are added before the input component, so both are present
        // whenever it looks for them.
        o->AddComponent<engine::RawImage>();
        o->AddComponent<engine::AspectRatioFitter>();
        auto* input = o->AddComponent<RenderCompositorInput>();
        input->videoPath = path;
        return input;
    }
    // The clips written for the inputs match this pattern too, so expected counts have to include
    // them.
    std::vector<std::string> Recordings() {
        return engine::File::EnumerateFiles(e.Paths().PersistentDataPath(), "recording_*.mp4");
    }

    engine::Engine e{engine::test::QuietOptions()};
    engine::Camera* camera = nullptr;
    RenderCompositor* compositor = nullptr;
    engine::SceneObject* canvasRoot = nullptr;
};

TEST_F(RenderCompositorTest, EndsWithTheShortestInputOnTheFirstInputsTimestamps) {
    // Covers both ways of reading pixels back from the GPU; the output must be the same.
    for (bool async : {true, false}) {
        engine::SystemInfo::SetSupportsAsyncGPUReadback(async);
        const std::string longer = test::WriteClip(9), shorter = test::WriteClip(6);
        RenderCompositorInput* first = AddInput(longer);
        RenderCompositorInput* second = AddInput(shorter);
        auto task = compositor->Composite({first, second});
        ASSERT_TRUE(engine::test::StepUntil(e, [&] { return task.IsCompleted(); }, 500));
        ASSERT_TRUE(task.IsCompletedSuccessfully()) << task.ErrorMessage();
        // The first input has nine frames and the second six, so the first six times of the longer
        // clip are expected.
        std::vector<int64_t> expected = Times(longer);
        expected.resize(6);
        EXPECT_EQ(Times(task.Result()), expected) << "async " << async;
        ASSERT_NE(first->GetRawImage()->GetTexture(), nullptr);
        EXPECT_EQ(first->GetRawImage()->GetTexture()->Width(), 64);
        EXPECT_FLOAT_EQ(first->AspectFitter()->AspectRatio(), 64.0f / 36.0f);
        EXPECT_EQ(camera->GetTargetTexture(), nullptr) << "the camera is detached again";
        EXPECT_EQ(compositor->ReadbackTexture()->Width(), 64);
        // The rig is shared by both passes, so the old inputs must leave the canvas before the
        // next pair is added.
        engine::DestroyImmediate(first->GetSceneObject());
        engine::DestroyImmediate(second->GetSceneObject());
    }
    EXPECT_TRUE(engine::test::LoggedErrors(e).empty());
}

TEST_F(RenderCompositorTest, FailsBeforeMakingAnEncoder) {
    auto none = compositor->Composite(std::vector<RenderCompositorInput*>{});
    // The task has faulted on return, without a single engine step.
    EXPECT_TRUE(none.IsFaulted());
    RenderCompositorInput* input = AddInput(test::WriteClip(2));
    auto odd = compositor->Composite({input}, {63, 36}, 2);
    EXPECT_TRUE(odd.IsFaulted());
    // Removes only the camera component; the compositor and its object remain.
    engine::DestroyImmediate(camera);
    auto noCamera = compositor->Composite({input});
    EXPECT_TRUE(noCamera.IsFaulted());
    // Gives deferred work a chance to create a file before the folder is counted.
    e.Step();
    EXPECT_EQ(Recordings().size(), 1u) << "only the input clip";
}

TEST_F(RenderCompositorTest, AnInputWithoutFramesWritesAnEmptyFile) {
    RenderCompositorInput* good = AddInput(test::WriteClip(3));
    // Names a file that does not exist, so this input has zero frames. As the shortest input ends
    // the output, the task still succeeds and the three good frames are not written.
    RenderCompositorInput* missing = AddInput((std::filesystem::path(e.Paths().PersistentDataPath()) / "none.mp4").string());
    auto task = compositor->Composite({good, missing});
    ASSERT_TRUE(engine::test::StepUntil(e, [&] { return task.IsCompleted(); }, 500));
    ASSERT_TRUE(task.IsCompletedSuccessfully()) << task.ErrorMessage();
    EXPECT_TRUE(Times(task.Result()).empty());
}

TEST_F(RenderCompositorTest, ACompositorDestroyedMidwayLeavesNoFile) {
    const std::string clip = test::WriteClip(30);
    RenderCompositorInput* input = AddInput(clip);
    auto task = compositor->Composite({input});
    // One step gets the work under way, while 30 frames keep it from finishing before the object
    // is destroyed.
    e.Step();
    engine::Destroy(compositor->GetSceneObject());
    // Waits for the task and the folder together, since the unfinished file may disappear later
    // than the task ends. The one file left is the input clip.
    ASSERT_TRUE(engine::test::StepUntil(e, [&] { return task.IsCompleted() && Recordings().size() == 1; }, 500));
    EXPECT_FALSE(task.IsCompletedSuccessfully());
    EXPECT_EQ(Recordings(), std::vector<std::string>{clip});
}

}  // namespace
}  // namespace video
