/*
 * Drives the sticker test component through its four steps against a loopback backend and checks
 * the files, requests and log lines that result. The steps build on each other: the login yields
 * the token, the capture writes the screenshot and its zip, sending the zip creates a pack id, and
 * sending the data refers to that id. Work goes on over several frames, so the tests step the
 * engine until a file, token or log line appears. Each test runs in its own temporary working
 * folder, because the component derives its paths from the current one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "devtools/tests/AvatarStickersTest.h"
#include "devtools/tests/tests/DevtoolsTestSupport.h"
#include "engine/archive/ZipReader.h"
#include "engine/crypto/Guid.h"
#include "engine/core/SceneObject.h"
#include "engine/gui/ImmediateGui.h"
#include "engine/services/FileUtil.h"

namespace avatarstickerstests {

using devtools::AvatarStickersTest;
namespace fs = std::filesystem;

// Runs a test in a fresh working folder, where the sticker test keeps its files.
struct WorkingFolder {
    fs::path previous = fs::current_path();
    // The fresh Guid gives each fixture its own folder, so files left by another run cannot
    // satisfy an existence check.
    fs::path folder = fs::temp_directory_path() / ("stickers-test-" + engine::crypto::Guid::NewGuid().ToString());
    // Member initialisers run before this body, so `previous` already holds the old folder when
    // the current path changes. The new folder must exist before it can be entered.
    WorkingFolder() {
        fs::create_directories(folder);
        fs::current_path(folder);
    }
    // Goes back to the old folder before deleting, since some systems refuse to remove a current
    // directory. The overloads with an error code keep a failed cleanup from throwing out of the
    // destructor.
    ~WorkingFolder() {
        std::error_code error;
        fs::current_path(previous, error);
        fs::remove_all(folder, error);
    }
};

// The working folder is entered before the constructor body creates the component. As a member of
// the derived fixture it is also left and deleted before the base fixture is torn down.
struct StickersScene : devtoolstest::DevtoolsWebTest {
    WorkingFolder working;
    AvatarStickersTest* test = nullptr;

    StickersScene() {
        test = engine::SceneObject::Create("AvatarStickersTest")->AddComponent<AvatarStickersTest>();
        test->_databaseManagerConfig = devtoolstest::LoopbackConfig();
    }

    // A failed ASSERT in a helper returns only from the helper, so the calling test still runs on
    // after a login that did not succeed.
    void LogIn() {
        test->Login();
        ASSERT_TRUE(StepUntil([&] { return !test->AuthToken().empty(); }));
    }
    void CaptureAndZip() {
        std::error_code error;
        // Removes an earlier zip first; otherwise the wait below would be met at once by the old
        // file. The error code absorbs the case where there is none yet.
        fs::remove(test->ZipFullPath(), error);
        test->CaptureSnapShotAndZip();
        ASSERT_TRUE(StepUntil([&] { return fs::exists(test->ZipFullPath()); }));
    }
    std::vector<std::string> Errors(const std::string& prefix) {
        return EngineLines(prefix, engine::LogType::Error);
    }
};

TEST_F(StickersScene, ThePathsStandUnderTheWorkingFolder) {
    // Built from the current path, not from `working.folder`, because the system may report a
    // temporary folder under its resolved name when a symbolic link leads to it.
    const fs::path root = fs::current_path() / "Assets" / "__Zarvo" / "_Core" / "AvatarStickers";
    EXPECT_EQ(test->SnapShotPath(), (root / "SnapShot").string());
    EXPECT_EQ(test->SnapShotFullPath(), (root / "SnapShot" / "SnapShot.png").string());
    EXPECT_EQ(test->ZipFullPath(), (root / "AvatarStickers.zip").string());
}

TEST_F(StickersScene, TheFourStepsUploadTheZipAndThenItsPack) {
    LogIn();
    EXPECT_FALSE(EngineLines("Login Success - {").empty());
    // The login is logged, but the token it returned must not show up in the log.
    EXPECT_FALSE(Logged(devtoolstest::kToken));

    CaptureAndZip();
    engine::ZipReader zip = engine::ZipReader::Open(test->ZipFullPath());
    // The entry name has no folder part: the archive holds the screenshot at its root and nothing
    // else.
    EXPECT_EQ(zip.EntryNames(), std::vector<std::string>{"SnapShot.png"});

    test->SendZip();
    ASSERT_TRUE(StepUntil([&] { return !EngineLines("DoSaveUserAvatarStickersZipSuccess: ").empty(); }));
    // Read after the upload has succeeded. The same id must appear in the upload's path and later
    // as the pack's identifier in the options request.
    const std::string packId = test->StickerPackId();
    EXPECT_TRUE(engine::crypto::Guid::Parse(packId).has_value());
    const std::vector<tools::RecordedRequest> uploads = backend.Requests("POST", "/avatar-stickers/files/" + packId);
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].Header("Authorization"), std::string("Bearer ") + devtoolstest::kToken);
    std::optional<std::vector<uint8_t>> zipBytes = engine::File::ReadAllBytes(test->ZipFullPath());
    ASSERT_TRUE(zipBytes.has_value());
    // The request body must be the zip file byte for byte, so the bytes are copied into a string
    // of the same length, zeros included.
    EXPECT_EQ(uploads[0].body, std::string(zipBytes->begin(), zipBytes->end()));
    EXPECT_NE(EngineLines("DoSaveUserAvatarStickersZipSuccess: ").at(0).find("zip_file_url"), std::string::npos);

    test->SendData();
    ASSERT_TRUE(StepUntil([&] { return !EngineLines("DoSaveUserAvatarStickersDataSuccess: ").empty(); }));
    const std::vector<tools::RecordedRequest> options = backend.Requests("POST", "/avatar-stickers/options");
    ASSERT_EQ(options.size(), 1u);
    nlohmann::json body = nlohmann::json::parse(options[0].body);
    ASSERT_EQ(body["sticker_packs"].size(), 1u);
    const nlohmann::json& pack = body["sticker_packs"][0];
    EXPECT_EQ(pack["identifier"], packId);
    EXPECT_EQ(pack["tray_image_file"], "TrayImage.png");
    ASSERT_EQ(pack["stickers"].size(), 8u);
    // The image names count from one: index 0 is Image_1.png and index 7 is Image_8.png.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(pack["stickers"][i]["image_file"], "Image_" + std::to_string(i + 1) + ".png");
    EXPECT_EQ(EngineLines("SaveUserAvatarStickersDataTest: ").size(), 1u);
}

TEST_F(StickersScene, StepsOutOfOrderLogWhatIsMissingAndSendNothing) {
    LogIn();
    // Counted after the login, so that its request is part of the baseline and any growth comes
    // from the two steps below.
    const size_t sent = backend.RequestCount();
    test->SendData();
    test->SendZip();
    // Gives a wrongly started request a few frames to reach the backend before the count is
    // compared.
    for (int i = 0; i < 3; ++i) e.Step();
    // The two messages part right after the first step's name, "and" against "must", so neither
    // prefix also matches the other message and each count stays at one.
    EXPECT_EQ(Errors("'CaptureSnapShotAndZip' and 'SendZip' must be selected first.").size(), 1u);
    EXPECT_EQ(Errors("'CaptureSnapShotAndZip' must be selected first.").size(), 1u);
    EXPECT_EQ(backend.RequestCount(), sent);
}

TEST_F(StickersScene, ASecondCaptureReplacesTheZipAndEachSendMakesANewPack) {
    LogIn();
    CaptureAndZip();
    test->SendZip();
    // Log lines accumulate, so the first upload is awaited as a count of 1 and the second as a
    // count of 2. Waiting for any such line would let the second wait end at once.
    ASSERT_TRUE(StepUntil([&] { return EngineLines("DoSaveUserAvatarStickersZipSuccess: ").size() == 1; }));
    const std::string first = test->StickerPackId();

    CaptureAndZip();
    test->SendZip();
    ASSERT_TRUE(StepUntil([&] { return EngineLines("DoSaveUserAvatarStickersZipSuccess: ").size() == 2; }));
    EXPECT_NE(test->StickerPackId(), first);

    test->SendData();
    ASSERT_TRUE(StepUntil([&] { return backend.Requests("POST", "/avatar-stickers/options").size() == 1; }));
    nlohmann::json body = nlohmann::json::parse(backend.Requests("POST", "/avatar-stickers/options")[0].body);
    // The data must name the pack of the latest upload, not `first`.
    EXPECT_EQ(body["sticker_packs"][0]["identifier"], test->StickerPackId());
}

TEST_F(StickersScene, AFailedUploadLogsItsErrorCodeAndText) {
    LogIn();
    CaptureAndZip();
    // The pack id is not known before the upload, so the pattern accepts any single path segment
    // in its place. The fault is set after the login and capture, which must succeed.
    backend.SetFault("POST", "^/avatar-stickers/files/[^/]+", tools::Fault::Status(500));
    test->SendZip();
    ASSERT_TRUE(StepUntil([&] { return !Errors("DoSaveUserAvatarStickersZipError: ").empty(); }));
    EXPECT_NE(Errors("DoSaveUserAvatarStickersZipError: ").at(0).find("\n"), std::string::npos);
    EXPECT_FALSE(Logged(devtoolstest::kToken));
}

TEST_F(StickersScene, AFolderGoneBeforeTheZipLogsItsPathAndWritesNoZip) {
    test->CaptureSnapShotAndZip();
    // The screenshot is taken at once; the folder goes during the wait before the zip.
    EXPECT_TRUE(fs::exists(test->SnapShotFullPath()));
    // Without this removal the delayed zip step would find the screenshot. No login is needed, as
    // the step fails before anything is sent.
    fs::remove_all(test->SnapShotPath());
    ASSERT_TRUE(StepUntil([&] { return !Errors("Failed to zip file, directory does not exist: ").empty(); }));
    EXPECT_EQ(Errors("Failed to zip file, directory does not exist: ").at(0),
              "Failed to zip file, directory does not exist: " + test->SnapShotPath());
    // The working folder is new, so a zip found here could only come from this capture.
    EXPECT_FALSE(fs::exists(test->ZipFullPath()));
}

TEST_F(StickersScene, ItsButtonsRunTheSteps) {
    // One frame has to be drawn before LastFrame() can list the buttons.
    e.Step();
    std::vector<std::string> buttons;
    for (const engine::gui::DrawnItem& item : engine::gui::LastFrame())
        if (item.isButton) buttons.push_back(item.text);
    EXPECT_EQ(buttons, (std::vector<std::string>{"Login", "CaptureSnapShotAndZip", "SendZip", "SendData"}));
    ASSERT_TRUE(engine::gui::Press("Login"));
    ASSERT_TRUE(StepUntil([&] { return !test->AuthToken().empty(); }));
    ASSERT_TRUE(engine::gui::Press("CaptureSnapShotAndZip"));
    ASSERT_TRUE(StepUntil([&] { return fs::exists(test->ZipFullPath()); }));
}

}  // namespace avatarstickerstests
