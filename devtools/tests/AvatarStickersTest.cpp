/*
 * Runs the avatar sticker upload by hand, one button for each step, with state passed between the
 * steps in members. Login keeps the token that both uploads carry, the capture writes the zip that
 * SendZip looks for, and SendZip makes the pack id that SendData reuses. The buttons are therefore
 * meant to be pressed from first to last; a missing zip or pack id is logged and ends the step.
 * Answers arrive later in bound handlers, which log them and, for the login, store the token.
 */
#include "devtools/tests/AvatarStickersTest.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "backend/legacy/DatabaseManagerConfig.h"
#include "backend/payloads/PayloadAvatarStickersData.h"
#include "backend/payloads/PayloadAvatarStickersZip.h"
#include "backend/payloads/PayloadLogin.h"
#include "backend/requests/RequestAvatarSaveStickersData.h"
#include "backend/requests/RequestAvatarSaveStickersZip.h"
#include "backend/requests/RequestLogin.h"
#include "engine/archive/ZipFolder.h"
#include "devtools/tests/OperationButtons.h"
#include "devtools/tests/TestAccountLogin.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/crypto/Guid.h"
#include "engine/json/JsonRecord.h"
#include "engine/render/Screenshot.h"

namespace devtools {

namespace {


// A record's JSON, "null" for none (an upload answered without a connection brings none).
template <class T>
std::string StickersJsonOf(const std::shared_ptr<T>& record) {
    return record ? engine::json::Write(*record) : std::string("null");
}

// "<error>\n<code>: <text>", as far as a log line may show them.
std::string StickersFailureText(backend::IWebService* webService) {
    // Without a service the layout stays the same, with error, code and text all empty.
    if (!webService) return "\n: ";
    return webService->LoggableText(webService->Error()) + "\n" + webService->ResponseCode() + ": " +
           webService->LoggableResponseText();
}

// Sends the request with its success to one handler and its error, time-out and drop to the other.
template <class R, class S, class F>
void SendWithStickerOutcomes(const std::shared_ptr<R>& request, const S& success, const F& failure) {
    // The handlers are attached before Send, so an answer that comes at once is not missed. The
    // three kinds of failure share one handler and can be told apart only by the text it logs.
    request->onSuccess += success;
    request->onError += failure;
    request->onTimeout += failure;
    request->onDrop += failure;
    request->Send();
}

}  // namespace

void AvatarStickersTest::Build(engine::Scene) {
    engine::SceneObject* o = engine::SceneObject::Create(AvatarStickersTest::SceneName);
    // Held inactive until the config is set, so the component is not created or drawn without the
    // one Login needs.
    o->SetActive(false);
    o->AddComponent<AvatarStickersTest>()->_databaseManagerConfig = backend::DatabaseManagerConfig::LoadBuiltIn();
    o->SetActive(true);
}

void AvatarStickersTest::Register() {
    engine::SceneManager& scenes = engine::Engine::Current().Scenes();
    // A second call keeps the first registration.
    if (!scenes.HasScene(SceneName)) scenes.RegisterScene(SceneName, Build);
}

void AvatarStickersTest::WhenCreated() {
    std::error_code error;
    // With an error code this gives an empty path on failure instead of throwing, and the paths
    // below then become relative ones starting at "Assets". They are worked out once, so a later
    // change of the working directory does not move a path already made absolute.
    const std::filesystem::path current = std::filesystem::current_path(error);
    const std::filesystem::path relative = current / "Assets" / "__Zarvo" / "_Core" / "AvatarStickers";
    _relativePath = relative.string();
    _snapShotPath = (relative / SnapShotFolder).string();
    _snapShotFullPath = (relative / SnapShotFolder / SnapShotFile).string();
    // The zip lies beside the snapshot folder and not in it, so zipping the folder does not take
    // in the archive itself.
    _zipFullPath = (relative / ZipFile).string();
}

void AvatarStickersTest::EachFrame() {
    // The rows stand in the order the steps need. The table is static because it is used again
    // every frame.
    static constexpr OperationButton<AvatarStickersTest> kSteps[] = {
        {"Login", &AvatarStickersTest::Login},
        {"CaptureSnapShotAndZip", &AvatarStickersTest::CaptureSnapShotAndZip},
        {"SendZip", &AvatarStickersTest::SendZip},
        {"SendData", &AvatarStickersTest::SendData},
    };
    DrawOperationButtons(this, kSteps);
}

// ---- login ----

void AvatarStickersTest::Login() {
    engine::Debug::Log("Login");
    std::shared_ptr<backend::RequestLogin> request = MakeTestAccountLogin(_databaseManagerConfig.get());
    request->onSuccess += engine::Bind(this, &AvatarStickersTest::DoLoginSuccess);
    request->onError += engine::Bind(this, &AvatarStickersTest::DoLoginError);
    request->Send();
}

void AvatarStickersTest::DoLoginSuccess(std::shared_ptr<backend::PayloadLogin> payload) {
    // An answer without a payload leaves an earlier token in place.
    if (!payload) return;
    KeepTokenSecret(*payload);
    // Both uploads read the token from here when they are sent.
    _authToken = payload->token;
    // The user record only: the token stays out of the log.
    engine::Debug::Log("Login Success - " + (payload->user ? engine::json::Write(*payload->user) : "null"));
}

void AvatarStickersTest::DoLoginError(backend::IWebService* webService) {
    engine::Debug::Log("Login Error - " + (webService ? webService->LoggableText(webService->Error()) : ""));
}

// ---- capture and zip ----

void AvatarStickersTest::CaptureSnapShotAndZip() {
    std::error_code error;
    // Missing parent folders are created too. A failure is logged and the capture still starts;
    // ZipFolder then checks the folder again before zipping.
    if (!std::filesystem::is_directory(_snapShotPath, error)) {
        std::filesystem::create_directories(_snapShotPath, error);
        if (error) engine::Debug::LogError("Could not create " + _snapShotPath + ": " + error.message());
    }
    StartRoutine(CaptureAndZip());
}

// The capture is given 0.1 s before zipping, because the archive is made from the files on disk
// and takes whatever the folder holds at that moment.
engine::Routine AvatarStickersTest::CaptureAndZip() {
    engine::Screenshot::Capture(_snapShotFullPath);
    co_await engine::WaitForSeconds{0.1f};
    ZipFolder(_snapShotPath);
}

void AvatarStickersTest::ZipFolder(const std::string& folder) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        engine::Debug::LogError("Failed to zip file, directory does not exist: " + folder);
        return;
    }
    // An archive from an earlier run is removed first, so the new one does not start from old
    // contents. Both calls take an error code and do not throw.
    if (std::filesystem::is_regular_file(_zipFullPath, error)) std::filesystem::remove(_zipFullPath, error);
    // The engine:: prefix is required: inside the class the plain name finds this method, which
    // takes a single argument.
    engine::ZipFolder(folder, _zipFullPath);
}

// ---- uploads ----

void AvatarStickersTest::SendZip() {
    std::error_code error;
    // Only the file's presence is checked, so a zip left by an earlier run is accepted as well.
    if (!std::filesystem::is_regular_file(_zipFullPath, error)) {
        engine::Debug::LogError("'CaptureSnapShotAndZip' must be selected first.");
        return;
    }
    // Each press makes a new id, so after two presses SendData describes the second pack. The id
    // is set before the upload is answered, so SendData does not wait for its success.
    _stickerPackId = engine::crypto::Guid::NewGuid().ToString();
    SaveUserAvatarStickersZip(_stickerPackId, _zipFullPath);
}

void AvatarStickersTest::SendData() {
    if (_stickerPackId.empty()) {
        engine::Debug::LogError("'CaptureSnapShotAndZip' and 'SendZip' must be selected first.");
        return;
    }
    backend::StickerPack pack;
    pack.Id = _stickerPackId;
    pack.TrayImageFileName = "TrayImage.png";
    // The sticker list has to be created before anything can be added to it.
    pack.Stickers.emplace();
    // Gives the names Image_1.png to Image_8.png. They are fixed here and not read from the
    // snapshot folder.
    for (int i = 1; i <= 8; ++i) pack.Stickers->push_back({"Image_" + std::to_string(i) + ".png"});
    auto data = std::make_shared<backend::PayloadAvatarStickersData>();
    // emplace creates the pack list and returns it, so the pack can be added in the same
    // statement. The pack is moved from and must not be used afterwards.
    data->StickerPacks.emplace().push_back(std::move(pack));
    engine::Debug::Log("SaveUserAvatarStickersDataTest: " + engine::json::Write(*data));
    SaveUserAvatarStickersData(data);
}

// Expects the caller to have checked the file. The same pack id must later go into the sticker
// data, or the two uploads would not belong together.
void AvatarStickersTest::SaveUserAvatarStickersZip(const std::string& stickerPackId, const std::string& fullPath) {
    auto parameters = std::make_shared<backend::RequestAvatarSaveStickersZip::Parameters>();
    parameters->AuthToken = _authToken;
    parameters->FullFilePath = fullPath;
    parameters->StickerPackId = stickerPackId;
    SendWithStickerOutcomes(std::make_shared<backend::RequestAvatarSaveStickersZip>(parameters),
                            engine::Bind(this, &AvatarStickersTest::DoSaveUserAvatarStickersZipSuccess),
                            engine::Bind(this, &AvatarStickersTest::DoSaveUserAvatarStickersZipError));
}

// The error handler bound here also receives time-outs and drops.
void AvatarStickersTest::SaveUserAvatarStickersData(std::shared_ptr<backend::PayloadAvatarStickersData> stickerData) {
    auto parameters = std::make_shared<backend::RequestAvatarSaveStickersData::Parameters>();
    parameters->AuthToken = _authToken;
    parameters->AvatarStickersData = std::move(stickerData);
    SendWithStickerOutcomes(std::make_shared<backend::RequestAvatarSaveStickersData>(parameters),
                            engine::Bind(this, &AvatarStickersTest::DoSaveUserAvatarStickersDataSuccess),
                            engine::Bind(this, &AvatarStickersTest::DoSaveUserAvatarStickersDataError));
}

void AvatarStickersTest::DoSaveUserAvatarStickersZipSuccess(std::shared_ptr<backend::PayloadAvatarStickersZip> payload) {
    // A success may come without a payload, in which case "null" is logged.
    engine::Debug::Log("DoSaveUserAvatarStickersZipSuccess: " + StickersJsonOf(payload));
}

void AvatarStickersTest::DoSaveUserAvatarStickersZipError(backend::IWebService* webService) {
    // Upload failures are logged as errors, while a failed login is an ordinary log line.
    engine::Debug::LogError("DoSaveUserAvatarStickersZipError: " + StickersFailureText(webService));
}

void AvatarStickersTest::DoSaveUserAvatarStickersDataSuccess(
    std::shared_ptr<backend::PayloadAvatarStickersData> payload) {
    engine::Debug::Log("DoSaveUserAvatarStickersDataSuccess: " + StickersJsonOf(payload));
}

void AvatarStickersTest::DoSaveUserAvatarStickersDataError(backend::IWebService* webService) {
    engine::Debug::LogError("DoSaveUserAvatarStickersDataError: " + StickersFailureText(webService));
}

}  // namespace devtools
