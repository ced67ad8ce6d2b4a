/*
 * Exercises the small developer tools one by one: the fly camera, the self-removing camera
 * controller, two tools that save renders as PNG files, and the number-key weapon switch. Each
 * test builds its own objects in a quiet engine, injects input or sets a flag, steps frames and
 * then looks at transforms, active flags or files on disk. The expected distances and times rest
 * on a frame of 1/30 s. The file-writing tests first move into a temporary working directory, and
 * that helper must outlive every read and write in the test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "devtools/tests/CaptureSpray.h"
#include "devtools/tests/EditorCameraController.h"
#include "devtools/tests/HelperCam.h"
#include "devtools/tests/NumKeyWeaponSelector.h"
#include "devtools/tests/RGBtoHueBW.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/image/ImageCodec.h"
#include "engine/input/InputInjector.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/services/FileUtil.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace devtools {
namespace {

namespace fs = std::filesystem;

// The tools write relative to the working directory: each test runs in a fresh one.
class InTemporaryFolder {
public:
    // The old directory is recorded by the initialiser list, before the body changes it. The
    // process id keeps parallel runs apart, and clearing first removes leftovers of a process that
    // had the same id.
    explicit InTemporaryFolder(const std::string& name)
        : _previous(fs::current_path()),
          _dir(fs::temp_directory_path() / (name + "_" + std::to_string(::getpid()))) {
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        fs::current_path(_dir);
    }
    ~InTemporaryFolder() {
        // Leaves the folder before deleting it, so the process is not left standing in a directory
        // that no longer exists.
        fs::current_path(_previous);
        fs::remove_all(_dir);
    }

private:
    fs::path _previous;
    fs::path _dir;
};

bool Logged(engine::Engine& e, const std::string& text) {
    for (const auto& [type, message] : e.Log().Recent())
        if (message == text) return true;
    return false;
}

// A camera that clears to one colour, drawing into its own render texture.
engine::Camera* ClearingCamera(engine::SceneObject* o) {
    auto* cam = o->AddComponent<engine::Camera>();
    cam->SetClearFlags(engine::CameraClearFlags::SolidColor);
    // Opaque red, so a red channel of 255 in a saved image shows that the camera's render reached
    // the file.
    cam->SetBackgroundColor(engine::Color(1, 0, 0, 1));
    return cam;
}

struct Tools : ::testing::Test {
    engine::Engine engine{engine::test::QuietOptions()};
};

// With a yaw of 90 degrees forward is +x and right is -z, so W expects (1, 0, 0) and D expects (0,
// 0, -1). At speed 3 and 1/30 s a frame each key moves the camera by 0.1.
TEST_F(Tools, HelperCamMovesAlongItsOwnAxes) {
    auto* o = engine::SceneObject::Create("Cam");
    auto* cam = o->AddComponent<HelperCam>();
    cam->speed = 3;
    o->GetTransform()->SetLocalEulerAngles({0, 90, 0});  // looking along +x
    const float dt = static_cast<float>(1.0 / 30.0);
    struct Case {
        std::vector<engine::KeyCode> keys;
        engine::Vector3 worldStep;  // per frame, in units of speed x frame time
    } cases[] = {
        {{engine::KeyCode::W}, {1, 0, 0}},
        {{engine::KeyCode::S}, {-1, 0, 0}},
        {{engine::KeyCode::A}, {0, 0, 1}},
        {{engine::KeyCode::D}, {0, 0, -1}},
        {{engine::KeyCode::E}, {0, 1, 0}},
        {{engine::KeyCode::Q}, {0, -1, 0}},
        {{engine::KeyCode::W, engine::KeyCode::S}, {0, 0, 0}},  // opposite keys cancel
    };
    for (const auto& c : cases) {
        for (auto k : c.keys) engine::InputInjector::KeyDown(k);
        // Taken anew for each case, because the camera is not put back and every case starts where
        // the last one ended.
        const engine::Vector3 before = o->GetTransform()->Position();
        engine.Step();
        const engine::Vector3 moved = o->GetTransform()->Position() - before;
        for (auto k : c.keys) engine::InputInjector::KeyUp(k);
        engine.Step();  // the release frame moves nothing
        const engine::Vector3 expected = c.worldStep * (3 * dt);
        EXPECT_NEAR(moved.x, expected.x, 1e-4) << static_cast<int>(c.keys[0]);
        EXPECT_NEAR(moved.y, expected.y, 1e-4) << static_cast<int>(c.keys[0]);
        EXPECT_NEAR(moved.z, expected.z, 1e-4) << static_cast<int>(c.keys[0]);
    }
}

TEST_F(Tools, HelperCamTurnsWithTheRightButtonAndNeverPitchesPastTheLimit) {
    auto* o = engine::SceneObject::Create("Cam");
    o->AddComponent<HelperCam>();
    const float dt = static_cast<float>(1.0 / 30.0);
    engine::InputInjector::MouseMove({100, 100});
    engine::InputInjector::MouseDown(1);
    engine.Step();  // the press remembers the position and turns nothing
    EXPECT_NEAR(o->GetTransform()->LocalEulerAngles().y, 0, 1e-3);
    engine::InputInjector::MouseMove({110, 100});
    engine.Step();
    // Ten pixels to the right give 10 x 4.8 / 30 = 1.6 degrees of yaw in one frame.
    EXPECT_NEAR(o->GetTransform()->LocalEulerAngles().y, 10 * 4.8f * dt, 1e-3);
    for (float dy : {-300.0f, 300.0f}) {  // 27 degrees a frame: down, then up, far beyond the limit
        float y = 100;
        // Twelve frames ask for 324 degrees, more than the 179.8 between the two limits, so even
        // the second sweep, which starts at the opposite limit, reaches its stop.
        for (int i = 0; i < 12; ++i) {
            y += dy;
            engine::InputInjector::MouseMove({110, y});
            engine.Step();
            // Euler angles may be read back as 0 to 360, where a pitch of -89.9 appears as 270.1.
            // Clamping to -180 and 180 only wraps the value here, so that its size can be
            // compared.
            const float pitch = HelperCam::ClampedAngle(o->GetTransform()->LocalEulerAngles().x, -180, 180);
            EXPECT_LE(std::abs(pitch), 89.9f + 1e-3f) << dy << " " << i;
        }
        const float pitch = HelperCam::ClampedAngle(o->GetTransform()->LocalEulerAngles().x, -180, 180);
        // Moving the mouse to a smaller y raises the pitch and moving it to a larger y lowers it.
        EXPECT_NEAR(pitch, dy < 0 ? 89.9f : -89.9f, 0.01f);
    }
    engine::InputInjector::MouseUp(1);
}

// Wrapping comes first: 725 loses two turns and becomes 5, and 350 becomes -10. 100 already lies
// within half a turn, so only the clamp changes it, to 89.9.
TEST(HelperCamAngles, AreWrappedThenClamped) {
    struct Case {
        float angle, expected;
    } cases[] = {{350, -10}, {-350, 10}, {725, 5}, {100, 89.9f}, {-100, -89.9f}, {-1e30f, -1e30f}};
    for (const auto& c : cases) {
        const float got = HelperCam::ClampedAngle(c.angle, -89.9f, 89.9f);
        // Neighbouring floats at this size lie much further apart than 360, so no exact wrapped
        // angle can be expected. Only the range is checked and the expected column is not read.
        if (c.angle == -1e30f) {
            EXPECT_GE(got, -89.9f);  // a huge angle still ends in the range
            EXPECT_LE(got, 89.9f);
        } else {
            EXPECT_NEAR(got, c.expected, 1e-3) << c.angle;
        }
    }
}

TEST_F(Tools, EditorCameraControllerRemovesItself) {
    auto* o = engine::SceneObject::Create("Cam");
    engine::Ref<EditorCameraController> controller = o->AddComponent<EditorCameraController>();
    // The reference is false before any frame has run, so the removal begins while the component
    // is being added. The lookup after the step confirms that the object no longer holds it.
    EXPECT_FALSE(controller);
    engine.Step();
    EXPECT_EQ(o->GetComponent<EditorCameraController>(), nullptr);
}

struct Spray {
    engine::SceneObject* object;
    CaptureSpray* spray;
    engine::ParticleSystem* effect;
};

// Builds a camera, an effect and the capture tool on one object, with the camera drawing into the
// 8 x 6 texture that the tool saves.
Spray MakeSpray(float duration) {
    auto* o = engine::SceneObject::Create("Spray");
    auto* cam = ClearingCamera(o);
    auto* effect = o->AddComponent<engine::ParticleSystem>();
    // The effect must not start by itself, so that after an idle frame the first captured one
    // still ends at 1/30 s.
    effect->SetPlayOnAwake(false);
    effect->SetDuration(duration);
    auto* spray = o->AddComponent<CaptureSpray>();
    spray->ps = effect;
    spray->rt = std::make_shared<engine::RenderTexture>(8, 6, 24);
    // The camera receives a plain pointer while spray->rt holds the shared one, so replacing rt
    // means setting the camera's target again.
    cam->SetTargetTexture(spray->rt.get());
    return {o, spray, effect};
}

TEST_F(Tools, CaptureSprayWritesNumberedFramesUntilTheEffectsEnd) {
    InTemporaryFolder folder("capture_spray");
    // The tool does not create this folder; without it the first write fails, as the next test
    // shows.
    fs::create_directories("spray");
    Spray s = MakeSpray(0.11f);
    engine.Step();  // started, not capturing
    EXPECT_TRUE(engine::File::EnumerateFiles("spray").empty());
    s.spray->Go = true;
    std::vector<float> times;
    // The limit of ten frames ends the loop even if the tool never clears Go, and the check after
    // it then fails.
    for (int i = 0; i < 10 && s.spray->Go; ++i) {
        engine.Step();
        times.push_back(s.effect->Time());
    }
    EXPECT_FALSE(s.spray->Go);
    // Images 0 .. 3: after the fourth the effect time, 4/30 s, is past 0.11 s.
    ASSERT_EQ(times.size(), 4u);
    for (size_t i = 0; i < times.size(); ++i) EXPECT_FLOAT_EQ(times[i], static_cast<float>(i + 1) / 30.0f);
    EXPECT_EQ(engine::File::EnumerateFiles("spray"),
              (std::vector<std::string>{"spray/0.png", "spray/1.png", "spray/2.png", "spray/3.png"}));
    auto bytes = engine::File::ReadAllBytes("spray/0.png");
    ASSERT_TRUE(bytes);
    auto image = engine::DecodePng(*bytes);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Width(), 8);
    EXPECT_EQ(image->Height(), 6);
    EXPECT_EQ(image->GetPixel32(3, 3).r, 255);  // the camera's clear colour
    // Further frames must add no image once the capture has ended.
    engine.Step(3);
    EXPECT_EQ(engine::File::EnumerateFiles("spray").size(), 4u);
}

TEST_F(Tools, CaptureSprayStopsWhenAnImageCannotBeWritten) {
    InTemporaryFolder folder("capture_spray_missing");
    Spray s = MakeSpray(1.0f);  // no "spray" folder
    s.spray->Go = true;
    engine.Step(3);
    // The first failed write ends the capture, and the frame number stays 0 because only a written
    // image advances it.
    EXPECT_FALSE(s.spray->Go);
    EXPECT_EQ(s.spray->frame, 0);
    EXPECT_TRUE(Logged(engine, "CaptureSpray could not write spray/0.png"));
    EXPECT_FALSE(fs::exists("spray"));
}

TEST_F(Tools, RGBtoHueBWSavesTheRenderUnderItsName) {
    InTemporaryFolder folder("rgb_to_hue");
    auto* o = engine::SceneObject::Create("Capture");
    auto* cam = ClearingCamera(o);
    auto* scaler = o->AddComponent<engine::CanvasScaler>();
    auto* imageObject = engine::SceneObject::CreateWith<engine::RectTransform>("Image");
    auto* raw = imageObject->AddComponent<engine::RawImage>();
    // The saved image takes its 12 x 5 size from this texture, and so does the scaler's reference
    // resolution.
    auto texture = engine::Texture2D::Create(12, 5);
    texture->SetName("Logo");
    raw->SetTexture(texture);
    auto* tool = o->AddComponent<RGBtoHueBW>();
    tool->camera = cam;
    tool->canvasScaler = scaler;
    tool->rawImage = raw;
    // An empty name falls back on the texture's name, and a name without an extension gains
    // ".png". The four paths differ, so each log line can belong only to its own case although the
    // log is not cleared, and the folder ends with four files.
    struct Case {
        const char* name;
        const char* path;
    } cases[] = {
        {"", "RGBtoHueBW/Logo.png"},
        {"out", "RGBtoHueBW/out.png"},
        {"Shot.PNG", "RGBtoHueBW/Shot.PNG"},  // no second extension, in any letter case
        {"hue.png", "RGBtoHueBW/hue.png"},
    };
    for (const auto& c : cases) {
        tool->outputFilename = c.name;
        tool->RenderTexture();
        EXPECT_TRUE(Logged(engine, std::string("File saved to: ") + c.path)) << c.name;
        auto bytes = engine::File::ReadAllBytes(c.path);
        ASSERT_TRUE(bytes) << c.path;
        auto image = engine::DecodePng(*bytes);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->Width(), 12);
        EXPECT_EQ(image->Height(), 5);
        EXPECT_EQ(image->GetPixel32(0, 0).r, 255);
    }
    EXPECT_EQ(engine::File::EnumerateFiles("RGBtoHueBW").size(), 4u);
    EXPECT_EQ(scaler->ReferenceResolution(), engine::Vector2(12, 5));
    EXPECT_EQ(cam->GetTargetTexture(), nullptr);  // the texture was detached and destroyed
}

// The weapons begin active and keep their state from case to case, so the order of the rows
// matters. Only listed weapons are touched, and a key with no weapon behind it changes nothing.
TEST_F(Tools, NumKeyWeaponSelectorActivatesTheKeyedWeapon) {
    auto* o = engine::SceneObject::Create("Selector");
    auto* selector = o->AddComponent<NumKeyWeaponSelector>();
    std::vector<engine::SceneObject*> weapons;
    for (int i = 0; i < 10; ++i) weapons.push_back(engine::SceneObject::Create("W" + std::to_string(i)));
    // One digit per weapon, W0 leftmost, so "1011111111" means that only the second is off.
    const auto active = [&] {
        std::string s;
        for (auto* w : weapons) s += w->ActiveSelf() ? '1' : '0';
        return s;
    };
    // Key 9 picks the ninth weapon, index 8, and switches off the other nine. The last two rows
    // repeat that result because neither the code past Alpha9 nor Alpha0 selects a weapon, not
    // even the tenth.
    struct Case {
        int listed;  // how many weapons the selector holds
        engine::KeyCode key;
        std::string expected;
    } cases[] = {
        {2, engine::KeyCode::Alpha2, "0111111111"},  // the first is switched off, others not listed
        {2, engine::KeyCode::Alpha3, "0111111111"},  // no third weapon: nothing
        {2, engine::KeyCode::Alpha1, "1011111111"},
        {10, engine::KeyCode::Alpha9, "0000000010"},
        {10, static_cast<engine::KeyCode>(static_cast<int>(engine::KeyCode::Alpha1) + 9), "0000000010"},  // no key
        {10, engine::KeyCode::Alpha0, "0000000010"},
    };
    for (const auto& c : cases) {
        // Takes the first weapons only; those beyond the count stay as the previous case left
        // them.
        selector->Weapons.assign(weapons.begin(), weapons.begin() + c.listed);
        engine::InputInjector::PressKey(c.key);
        engine.Step(2);
        EXPECT_EQ(active(), c.expected) << static_cast<int>(c.key);
    }
}

}  // namespace
}  // namespace devtools
