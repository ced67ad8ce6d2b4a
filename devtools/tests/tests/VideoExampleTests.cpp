/*
 * Drives the video example through injected key presses and checks the controller, its render
 * texture and its log. The fixture builds the example with a clip and an image, then steps a frame
 * so the controller exists before a test body runs. Callbacks are observed through the log lines
 * they write, and waits are bounded by a number of frames.
 */
#include "devtools/tests/VideoExample.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/input/InputInjector.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/VideoClip.h"
#include "engine/ui/RawImage.h"
#include "video/tests/VideoTestUtil.h"

namespace devtools {
namespace {

class VideoExampleTest : public ::testing::Test {
protected:
    VideoExampleTest() {
        engine::SceneObject* holder = engine::SceneObject::Create("VideoExample");
        // Kept inactive until the image and the clip are set, so activation does not find them
        // empty.
        holder->SetActive(false);
        example = holder->AddComponent<VideoExample>();
        example->image = engine::SceneObject::Create("Image")->AddComponent<engine::RawImage>();
        example->videoClip = std::make_shared<engine::VideoClip>(video::test::WriteClip(45), 0, 0, 0, 0);
        holder->SetActive(true);
        e.Step();
    }

    void Press(engine::KeyCode key) {
        engine::InputInjector::PressKey(key);
        e.Step();
        e.Step();  // released again, so the next press is a new one
    }
    // The callback names logged so far, without their time.
    std::vector<std::string> Callbacks() {
        // Takes what follows the blank before "Do": a line such as "1.5 DoPlay" gives "DoPlay".
        // Lines of other types, or without " Do", are left out.
        std::vector<std::string> out;
        for (const auto& [type, text] : e.Log().Recent()) {
            const size_t blank = text.find(" Do");
            if (type == engine::LogType::Log && blank != std::string::npos) out.push_back(text.substr(blank + 1));
        }
        return out;
    }
    bool SeenCallback(const std::string& name) {
        for (const std::string& c : Callbacks())
            if (c == name) return true;
        return false;
    }

    engine::Engine e{engine::test::QuietOptions()};
    VideoExample* example = nullptr;
};

TEST_F(VideoExampleTest, StartsAControllerIntoARenderTextureShownOnTheImage) {
    ASSERT_NE(example->Video(), nullptr);
    EXPECT_EQ(example->Video()->GetSceneObject()->Name(), "Video - test");
    EXPECT_EQ(example->Video()->GetTransform()->Parent(), example->GetTransform());
    const auto& texture = example->Parameters()->renderTexture;
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 256);
    EXPECT_EQ(texture->Height(), 256);
    EXPECT_EQ(texture->Depth(), 16);
    EXPECT_TRUE(texture->IsCreated());
    // The image must show the very texture the controller's parameters hold; another one of equal
    // size would not do.
    EXPECT_EQ(example->image->GetTexture(), texture);
    EXPECT_TRUE(example->Parameters()->waitFirstFrame);
}

TEST_F(VideoExampleTest, KeysDriveTheControllerAndEachCallbackLogsWithTheTime) {
    Press(engine::KeyCode::L);
    // Loading may take several frames. Waiting for its end before pressing Space fixes the order
    // in which DoLoadDone and DoPlay are logged.
    ASSERT_TRUE(engine::test::StepUntil(e, [&] { return SeenCallback("DoLoadDone"); }, 300));
    Press(engine::KeyCode::Space);
    ASSERT_TRUE(engine::test::StepUntil(e, [&] { return SeenCallback("DoPlay"); }, 300));
    Press(engine::KeyCode::P);
    Press(engine::KeyCode::R);
    Press(engine::KeyCode::S);
    const std::vector<std::string> expected{"DoLoad", "DoLoadDone", "DoPlay", "DoPause", "DoResume", "DoStop"};
    // The whole list is compared, so a callback that fires twice, or out of turn, fails here as
    // well.
    EXPECT_EQ(Callbacks(), expected);
    // Each line begins with the game time.
    for (const auto& [type, text] : e.Log().Recent()) {
        // " DoLoad" is also the start of " DoLoadDone", so both lines are checked.
        if (text.find(" DoLoad") == std::string::npos) continue;
        // std::stod reads a number at the start of the text and throws when there is none.
        EXPECT_NO_THROW((void)std::stod(text)) << text;
    }
}

TEST_F(VideoExampleTest, ZFlipsLoopingAndAppliesTheParametersEachTime) {
    const bool start = example->Parameters()->loop;
    engine::VideoPlayer* player = example->Video()->GetVideoPlayer();
    // Two presses cover both directions whatever the default is: with looping off at the start,
    // the first press must give true and the second false.
    for (bool expected : {!start, start}) {
        player->SetPlaybackSpeed(3);  // undone only by applying the parameters again
        Press(engine::KeyCode::Z);
        EXPECT_EQ(example->Parameters()->loop, expected);
        EXPECT_EQ(player->IsLooping(), expected);
        EXPECT_EQ(player->PlaybackSpeed(), 1);
    }
}

}  // namespace
}  // namespace devtools
