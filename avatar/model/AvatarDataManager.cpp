/*
 * Keeps the user's avatar record and profile image, loads and saves them through web requests, and
 * remembers which avatar tutorials were completed. A call disposes the earlier request of its
 * kind, builds a new one with the current token, stores it in a member and sends it. The answer
 * comes back through guarded handlers, which empty that member, update the record, pass the result
 * to the offline store and fire the matching callback. A successful load goes on to download the
 * profile image, and a failed save shows a message box. Setup must run before the tutorial flags
 * are used, and Cleanup drops whatever is still in flight.
 */
#include "avatar/model/AvatarDataManager.h"

#include "backend/offline/OfflineManager.h"
#include "backend/payloads/PayloadAvatar.h"
#include "backend/payloads/PayloadAvatarStickersData.h"
#include "backend/payloads/PayloadAvatarStickersZip.h"
#include "backend/requests/RequestAvatarLoad.h"
#include "backend/requests/RequestAvatarSave.h"
#include "backend/requests/RequestAvatarSaveProfileImage.h"
#include "backend/requests/RequestAvatarSaveStickersData.h"
#include "backend/requests/RequestAvatarSaveStickersZip.h"
#include "backend/web/BackendServices.h"
#include "core/IAppController.h"
#include "core/IAppDataManager.h"
#include "core/ui/messages/MessageBoxUI.h"
#include "core/ui/prompts/IPromptManagerUI.h"
#include "engine/compat/Format.h"
#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/net/DownloadHandlerTexture.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequestTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/services/Prefs.h"
#include "host/localization/LocTranslations.h"
#include "host/log/DeveloperLog.h"

namespace avatar {

namespace {

core::IAppDataManager* AppData() {
    core::IAppController* controller = backend::BackendServices::GetAppController();
    return controller ? controller->GetAppDataManager() : nullptr;
}

std::string CurrentUserName() {
    core::IAppDataManager* appData = AppData();
    return appData ? appData->UserName() : std::string();
}

// Read when a request is built, so a new request carries the current token. It is empty when there
// is no controller or app data.
std::string AuthToken() {
    core::IAppDataManager* appData = AppData();
    return appData ? appData->GetAuthToken() : std::string();
}

// A handler that runs only while the manager lives.
template <class... Args, class F>
engine::Handler<void(Args...)> Guarded(AvatarDataManager* owner, F f) {
    // The manager reaches f as its first argument, so the lambdas passed in need not capture this,
    // which the check below could not protect.
    engine::Ref<AvatarDataManager> ref(owner);
    return [ref, f](Args... args) {
        if (AvatarDataManager* m = ref.Get()) f(m, args...);
    };
}

// Moves the request out first, so the member is already empty if Dispose leads back into the
// manager, and the local reference keeps the request alive until Dispose returns. An empty member
// is left as it is.
template <class R>
void DisposeRequest(std::shared_ptr<R>& request) {
    if (auto r = std::move(request)) r->Dispose();
}

// Errors, timeouts and drops share one handler, so the error methods below cannot tell them apart.
template <class R, class Failed>
void SetFailureHandlers(R& request, AvatarDataManager* owner, Failed failed) {
    auto handler = Guarded<backend::IWebService*>(owner, failed);
    request.onError = handler;
    request.onTimeout = handler;
    request.onDrop = handler;
}

// The parameters are taken by value because a coroutine keeps them in its own frame across the
// waits; a reference could outlive what it points to.
engine::Routine DownloadProfileImageCR(engine::Ref<AvatarDataManager> self,
                                       std::shared_ptr<engine::net::WebRequest> request,
                                       engine::Handler<void(std::shared_ptr<engine::Texture2D>)> onImage) {
    request->SendWebRequest();
    while (!request->IsDone()) co_await engine::NextFrame{};
    // The manager may have gone during the frames spent waiting.
    if (!self) co_return;
    if (request->IsNetworkError() || request->IsHttpError()) {
        host::DeveloperLog::LogWarning(std::string("Error getting Avatar Profile Image: ") +
                                       (request->IsNetworkError() ? "Network error" : request->Error()));
        co_return;
    }
    // Without a texture nothing is reported, and the earlier image stays.
    if (auto texture = engine::net::DownloadHandlerTexture::GetContent(*request)) onImage(std::move(texture));
}

}  // namespace

// --- set-up and clean-up ----------------------------------------------------------------------

void AvatarDataManager::Setup() {
    core::DataManager::Setup();
    SetTutorialKeys();
    // Assumed until a load brings back an avatar with an id.
    _isNewAvatarUser = true;
    // The offline store sends an avatar saved without a connection through this manager.
    backend::OfflineManager::SetAvatarSyncResolver(
        [](AvatarDataManager* manager) -> backend::IOfflineAvatarSync* { return manager; });
}

void AvatarDataManager::Cleanup() {
    core::DataManager::Cleanup();
    CleanupTutorialKeys();
    DisposeRequests();
}

void AvatarDataManager::DisposeRequests() {
    DisposeRequest(_loadRequest);
    DisposeRequest(_saveRequest);
    DisposeRequest(_profileImageRequest);
    DisposeRequest(_stickersZipRequest);
    DisposeRequest(_stickersDataRequest);
    if (auto download = std::move(_profileImageDownload)) download->Dispose();
    // The download coroutine holds its own reference to the request, so emptying the member does
    // not end its wait; stopping the routines does.
    StopAllRoutines();
}

// The user name is part of each key, so users on one device have separate flags. The keys are
// fixed here, and a change of user needs another call.
void AvatarDataManager::SetTutorialKeys() {
    const std::string userName = CurrentUserName();
    _avatarTutorialKey = engine::compat::Format(AvatarTutorialKeyFormat, userName);
    _avatarRecordTutorialKey = engine::compat::Format(AvatarRecordTutorialKeyFormat, userName);
    _avatarShareTutorialKey = engine::compat::Format(AvatarShareTutorialKeyFormat, userName);
    _avatarARTutorialKey = engine::compat::Format(AvatarARTutorialKeyFormat, userName);
}

// After this the four flags would share one empty key, so they must not be used again before
// Setup.
void AvatarDataManager::CleanupTutorialKeys() {
    _avatarTutorialKey.clear();
    _avatarRecordTutorialKey.clear();
    _avatarShareTutorialKey.clear();
    _avatarARTutorialKey.clear();
}

// --- tutorial flags -----------------------------------------------------------------------------

bool AvatarDataManager::ReadFlag(const std::string& key) const {
    const engine::Prefs& prefs = engine::Engine::Current().GetPrefs();
    // A key that was not yet written counts as not completed, the same as a stored 0.
    return prefs.HasKey(key) && prefs.GetInt(key) == 1;
}

void AvatarDataManager::WriteFlag(const std::string& key, bool value) {
    engine::Engine::Current().GetPrefs().SetInt(key, value ? 1 : 0);
}

bool AvatarDataManager::IsAvatarCreatorTutorialComplete() const { return ReadFlag(_avatarTutorialKey); }
void AvatarDataManager::SetAvatarCreatorTutorialComplete(bool v) { WriteFlag(_avatarTutorialKey, v); }
bool AvatarDataManager::IsAvatarRecordTutorialComplete() const { return ReadFlag(_avatarRecordTutorialKey); }
void AvatarDataManager::SetAvatarRecordTutorialComplete(bool v) { WriteFlag(_avatarRecordTutorialKey, v); }
bool AvatarDataManager::IsAvatarShareTutorialComplete() const { return ReadFlag(_avatarShareTutorialKey); }
void AvatarDataManager::SetAvatarShareTutorialComplete(bool v) { WriteFlag(_avatarShareTutorialKey, v); }
bool AvatarDataManager::IsAvatarARTutorialComplete() const { return ReadFlag(_avatarARTutorialKey); }
void AvatarDataManager::SetAvatarARTutorialComplete(bool v) { WriteFlag(_avatarARTutorialKey, v); }

// --- the record ---------------------------------------------------------------------------------

void AvatarDataManager::OverridePayload(std::shared_ptr<backend::PayloadAvatar> payload) {
    // Swaps the record without a callback or a write to the offline store. A null is kept as it
    // is, unlike in the load and save handlers, which put an empty record in its place.
    _payloadAvatar = std::move(payload);
}

// Drops the image and its download; the record itself stays. Emptying the download member also
// makes the check in GetUserAvatarProfileImage turn away a texture that arrives late.
void AvatarDataManager::ClearAvatarData() {
    _profileImage.reset();
    if (auto download = std::move(_profileImageDownload)) download->Dispose();
}

void AvatarDataManager::GetUserAvatar() {
    // One load at a time: a second call replaces the first, whose answer is no longer wanted.
    DisposeRequest(_loadRequest);
    auto parameters = std::make_shared<backend::RequestAvatarLoad::Parameters>();
    parameters->AuthToken = AuthToken();
    parameters->IsDisplayUnlockables = true;
    auto request = std::make_shared<backend::RequestAvatarLoad>(parameters);
    request->onSuccess = Guarded<std::shared_ptr<backend::PayloadAvatar>>(
        this, [](AvatarDataManager* m, std::shared_ptr<backend::PayloadAvatar> p) { m->DoGetUserAvatarSuccess(p); });
    SetFailureHandlers(*request, this, [](AvatarDataManager* m, backend::IWebService* w) { m->DoGetUserAvatarError(w); });
    // The request is still at work during a retry, so the member is not emptied here.
    request->onRetry = Guarded<backend::IWebService*>(this, [](AvatarDataManager* m, backend::IWebService*) {
        if (m->OnGetUserAvatarRetry) m->OnGetUserAvatarRetry();
    });
    // Stored before Send. If an answer came during Send, the handler would empty the member, and a
    // later assignment would put the finished request back.
    _loadRequest = request;
    request->Send();
}

void AvatarDataManager::DoGetUserAvatarSuccess(std::shared_ptr<backend::PayloadAvatar> payload) {
    // Emptied before the callbacks: a callback may start another load, and clearing the member
    // afterwards would drop that new request.
    _loadRequest.reset();
    if (!payload) payload = std::make_shared<backend::PayloadAvatar>();
    _payloadAvatar = payload;
    // An avatar counts as saved when Top is present with a non-empty Id; a missing Top, a missing
    // Id and an Id of "" each mean a new user. DoSaveUserAvatarSuccess does not touch this flag.
    _isNewAvatarUser = !payload->Top || !payload->Top->Id || payload->Top->Id->empty();
    if (backend::OfflineManager* store = backend::OfflineManager::Instance()) store->SaveUserAvatar(payload.get());
    if (OnGetUserAvatarSuccess) OnGetUserAvatarSuccess();
    // Runs last, so OnGetUserAvatarSuccess fires before the new image is there. The URL comes from
    // the local payload, since the callback may have replaced the record.
    GetUserAvatarProfileImage(payload->ProfileURL.value_or(""));
}

// Leaves the offline store alone, so the avatar kept there survives a failed load. A record set
// from inside the callback does not last, because the empty one is assigned after it.
void AvatarDataManager::DoGetUserAvatarError(backend::IWebService*) {
    _loadRequest.reset();
    host::DeveloperLog::LogError("DoGetUserAvatarError: Error getting user avatar.");
    if (OnGetUserAvatarError) OnGetUserAvatarError();
    // After the callback: it still sees the previous record.
    _payloadAvatar = std::make_shared<backend::PayloadAvatar>();
}

void AvatarDataManager::GetUserAvatarProfileImage(const std::string& url) {
    // Happens even for an empty URL, so an earlier download cannot deliver afterwards. The image
    // already held is kept in that case.
    if (auto download = std::move(_profileImageDownload)) download->Dispose();
    if (url.empty()) {
        host::DeveloperLog::LogWarning("This user has no saved profile image.");
        return;
    }
    _profileImageDownload = engine::net::WebRequestTexture::GetTexture(url);
    // Identifies this download without keeping it alive. If A is loading when B starts, the member
    // holds B, A's handler compares it with A, and the late texture is discarded.
    std::weak_ptr<engine::net::WebRequest> mine = _profileImageDownload;
    StartRoutine(DownloadProfileImageCR(this, _profileImageDownload,
                                        Guarded<std::shared_ptr<engine::Texture2D>>(
                                            this, [mine](AvatarDataManager* m, std::shared_ptr<engine::Texture2D> t) {
                                                // Only the download in flight may set the image.
                                                if (m->_profileImageDownload != mine.lock()) return;
                                                // No callback follows; callers find the new image
                                                // the next time they ask for it.
                                                m->_profileImage = std::move(t);
                                            })));
}

// --- saves --------------------------------------------------------------------------------------

void AvatarDataManager::SaveUserAvatar(const backend::PayloadAvatar& avatar, bool isHandledByClient) {
    // Comes before the client branch too, so the answer to an older save cannot overwrite the
    // newer record.
    DisposeRequest(_saveRequest);
    // The caller's object may change or go while the request is under way, so the request gets its
    // own copy.
    auto copy = std::make_shared<backend::PayloadAvatar>(avatar);
    // Skips the web request and takes the copy as if the server had returned it, so the callback
    // and the offline store see the same steps.
    if (isHandledByClient) {
        DoSaveUserAvatarSuccess(copy);
        return;
    }
    auto parameters = std::make_shared<backend::RequestAvatarSave::Parameters>();
    parameters->AuthToken = AuthToken();
    parameters->Avatar = copy;
    auto request = std::make_shared<backend::RequestAvatarSave>(parameters);
    request->onSuccess = Guarded<std::shared_ptr<backend::PayloadAvatar>>(
        this, [](AvatarDataManager* m, std::shared_ptr<backend::PayloadAvatar> p) { m->DoSaveUserAvatarSuccess(p); });
    SetFailureHandlers(*request, this, [](AvatarDataManager* m, backend::IWebService* w) { m->DoSaveUserAvatarError(w); });
    _saveRequest = request;
    request->Send();
}

// What the server returns becomes the record, not what was sent. The callback runs before the
// store is written, the reverse of the load, so a record replaced by the callback is the one that
// gets stored.
void AvatarDataManager::DoSaveUserAvatarSuccess(std::shared_ptr<backend::PayloadAvatar> payload) {
    _saveRequest.reset();
    _payloadAvatar = payload ? payload : std::make_shared<backend::PayloadAvatar>();
    if (OnSaveUserAvatarSuccess) OnSaveUserAvatarSuccess();
    if (backend::OfflineManager* store = backend::OfflineManager::Instance()) {
        // A save made without a connection is sent again once it returns.
        store->SetAvatarSyncPending(!store->HasInternetConnection());
        store->SaveUserAvatar(_payloadAvatar.get());
    }
}

// The record stays as it was before the save, unlike after a failed load.
void AvatarDataManager::DoSaveUserAvatarError(backend::IWebService*) {
    _saveRequest.reset();
    host::DeveloperLog::LogError("DoSaveUserAvatarError: Error saving user avatar.");
    if (OnSaveUserAvatarError) OnSaveUserAvatarError();
    ShowAvatarSaveErrorMessageBox();
}

void AvatarDataManager::SaveUserAvatarProfileImage(const std::shared_ptr<engine::Texture2D>& image,
                                                   bool isHandledByClient) {
    DisposeRequest(_profileImageRequest);
    // The pixels are copied so that later changes to the caller's texture do not show in the held
    // image. This happens before the server answers, and a failed save does not undo it. A null
    // image keeps the earlier one.
    if (image) {
        auto copy = engine::Texture2D::Create(image->Width(), image->Height());
        copy->SetPixels32(image->GetPixels32());
        copy->Apply();
        _profileImage = copy;
    }
    if (isHandledByClient) {
        DoSaveUserAvatarProfileImageSuccess();
        return;
    }
    auto parameters = std::make_shared<backend::RequestAvatarSaveProfileImage::Parameters>();
    parameters->AuthToken = AuthToken();
    parameters->UseCropCoords = true;
    parameters->CropCoords = engine::Rect(106, 55, 350, 300);
    parameters->ProfileImage = image;
    auto request = std::make_shared<backend::RequestAvatarSaveProfileImage>(parameters);
    // The returned record is ignored; an image save leaves _payloadAvatar unchanged.
    request->onSuccess = Guarded<std::shared_ptr<backend::PayloadAvatar>>(
        this, [](AvatarDataManager* m, std::shared_ptr<backend::PayloadAvatar>) { m->DoSaveUserAvatarProfileImageSuccess(); });
    SetFailureHandlers(*request, this,
                       [](AvatarDataManager* m, backend::IWebService* w) { m->DoSaveUserAvatarProfileImageError(w); });
    _profileImageRequest = request;
    request->Send();
}

void AvatarDataManager::DoSaveUserAvatarProfileImageSuccess() {
    _profileImageRequest.reset();
    if (backend::OfflineManager* store = backend::OfflineManager::Instance()) store->SaveProfileImage(_profileImage.get());
    if (OnSaveUserAvatarProfileImageSuccess) OnSaveUserAvatarProfileImageSuccess();
}

void AvatarDataManager::DoSaveUserAvatarProfileImageError(backend::IWebService*) {
    _profileImageRequest.reset();
    host::DeveloperLog::LogError("DoSaveUserAvatarProfileImageError: Error saving user profile image.");
    if (OnSaveUserAvatarProfileImageError) OnSaveUserAvatarProfileImageError();
    ShowAvatarSaveErrorMessageBox();
}

void AvatarDataManager::SaveUserAvatarStickersZip(const std::string& stickerPackId, const std::string& fullFilePath) {
    DisposeRequest(_stickersZipRequest);
    auto parameters = std::make_shared<backend::RequestAvatarSaveStickersZip::Parameters>();
    parameters->AuthToken = AuthToken();
    parameters->FullFilePath = fullFilePath;
    parameters->StickerPackId = stickerPackId;
    // Kept for the success handler, which gives this local file to the offline store. Since a new
    // save disposes the one before it, the path belongs to the request in flight.
    _avatarStickersFullPath = fullFilePath;
    auto request = std::make_shared<backend::RequestAvatarSaveStickersZip>(parameters);
    request->onSuccess = Guarded<std::shared_ptr<backend::PayloadAvatarStickersZip>>(
        this, [](AvatarDataManager* m, std::shared_ptr<backend::PayloadAvatarStickersZip>) {
            m->_stickersZipRequest.reset();
            if (backend::OfflineManager* store = backend::OfflineManager::Instance())
                store->SaveAvatarStickersZip(m->_avatarStickersFullPath);
            if (m->OnSaveUserAvatarStickersZipSuccess) m->OnSaveUserAvatarStickersZipSuccess();
        });
    SetFailureHandlers(*request, this, [](AvatarDataManager* m, backend::IWebService*) {
        m->_stickersZipRequest.reset();
        host::DeveloperLog::LogError("DoSaveUserAvatarStickersZipError: Error saving user avatar stickers zip file.");
        if (m->OnSaveUserAvatarStickersZipError) m->OnSaveUserAvatarStickersZipError();
        m->ShowAvatarSaveErrorMessageBox();
    });
    _stickersZipRequest = request;
    request->Send();
}

void AvatarDataManager::SaveUserAvatarStickersData(const backend::PayloadAvatarStickersData& data) {
    DisposeRequest(_stickersDataRequest);
    auto parameters = std::make_shared<backend::RequestAvatarSaveStickersData::Parameters>();
    parameters->AuthToken = AuthToken();
    parameters->AvatarStickersData = std::make_shared<backend::PayloadAvatarStickersData>(data);
    auto request = std::make_shared<backend::RequestAvatarSaveStickersData>(parameters);
    // The store receives the server's answer here, whereas the zip save above stores the local
    // file.
    request->onSuccess = Guarded<std::shared_ptr<backend::PayloadAvatarStickersData>>(
        this, [](AvatarDataManager* m, std::shared_ptr<backend::PayloadAvatarStickersData> answer) {
            m->_stickersDataRequest.reset();
            if (backend::OfflineManager* store = backend::OfflineManager::Instance())
                store->SaveAvatarStickersData(answer.get());
            if (m->OnSaveUserAvatarStickersDataSuccess) m->OnSaveUserAvatarStickersDataSuccess();
        });
    SetFailureHandlers(*request, this, [](AvatarDataManager* m, backend::IWebService*) {
        m->_stickersDataRequest.reset();
        host::DeveloperLog::LogError("DoSaveUserAvatarStickersDataError: Error saving user avatar stickers data.");
        if (m->OnSaveUserAvatarStickersDataError) m->OnSaveUserAvatarStickersDataError();
        m->ShowAvatarSaveErrorMessageBox();
    });
    _stickersDataRequest = request;
    request->Send();
}

// --- what the player sees -----------------------------------------------------------------------

void AvatarDataManager::ShowAvatarSaveErrorMessageBox() {
    // A controller, prompt manager or box may be missing, and then the failure goes to the log
    // alone. The save's error callback has already run by this point.
    core::IAppController* controller = backend::BackendServices::GetAppController();
    core::IPromptManagerUI* prompts = controller ? controller->GetUIPromptManager() : nullptr;
    core::MessageBoxUI* box = prompts ? prompts->GetMessageBoxUI() : nullptr;
    if (!box) {
        host::DeveloperLog::LogWarning("AvatarDataManager - no message box to show the save error");
        return;
    }
    box->ShowClosedByTapOutside(host::LocTranslations::GetTranslation(
        "CORE_AVATAR_SAVE_ERROR", "oops! error saving user avatar. please check your connection and try again!"));
}

// Builds a new cropped texture and sprite on each call and leaves the held image as it is. CropX
// is split between the two sides: if it were 100 on an image 500 wide, w would be 400 and columns
// 50 to 449 would remain. An odd CropX takes its extra column from the right, as the halving
// rounds down. Without an image the result is null.
std::shared_ptr<engine::Sprite> AvatarDataManager::GetCustomAvatarSprite() const {
    if (!_profileImage) return nullptr;
    const int w = _profileImage->Width() - CropX;
    const int h = _profileImage->Height() - CropY;
    // An image no larger than the crop leaves nothing to show: a width equal to CropX gives w = 0.
    if (w < 1 || h < 1) {
        host::DeveloperLog::LogError("Error loading profile image: Probably a WEBP that needs to be replaced with PNG.");
        return nullptr;
    }
    // Rows count from the bottom: the block from y 0 drops the image's top rows.
    auto texture = engine::Texture2D::Create(w, h);
    texture->SetPixels(0, 0, w, h, _profileImage->GetPixels(CropX / 2, 0, w, h));
    texture->Apply();
    // The pivot of 0.5, 0.5 is the centre of the cropped picture, not of the original image.
    return engine::Sprite::Create(texture, engine::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)),
                                  engine::Vector2(0.5f, 0.5f));
}

}  // namespace avatar
