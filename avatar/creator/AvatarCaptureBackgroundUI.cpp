/*
 * Runs the custom photo flow from permission request to confirmed picture. StartCameraPermission
 * binds handlers to the app's permission service, whose answers either open one of two prompts or
 * lead to DoCameraPermissionGranted, which looks for a rear camera and starts the live view. A
 * capture grabs the screen into a texture and switches to the confirm panel, where the photo is
 * confirmed into the preset or the camera is started again. Setup has to come before any
 * permission call, because the service and prompt lookups return null until it has run and again
 * after Cleanup. Two coroutines do the waiting, one for the camera's first frame and one for the
 * end of the rendered frame.
 */
#include "avatar/creator/AvatarCaptureBackgroundUI.h"

#include "avatar/parts/AvatarAnimationPreset.h"
#include "backend/web/BackendServices.h"
#include "core/AppConstants.h"
#include "core/IAppController.h"
#include "core/ui/prompts/IPromptCameraPermissionDeniedUI.h"
#include "core/ui/prompts/IPromptCameraPermissionDontAskUI.h"
#include "core/ui/prompts/IPromptManagerUI.h"
#include "engine/core/DelegateAddOnce.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Texture2D.h"
#include "engine/render/WebCamTexture.h"
#include "host/localization/LocTranslations.h"
#include "host/permissions/IPermissionService.h"

namespace avatar {

AvatarCaptureBackgroundUI::AvatarCaptureBackgroundUI() = default;
AvatarCaptureBackgroundUI::~AvatarCaptureBackgroundUI() = default;

// References and the preset; the camera, the photo and the permission state stay with the original.
AvatarCaptureBackgroundUI::AvatarCaptureBackgroundUI(const AvatarCaptureBackgroundUI& other)
    : core::SceneUI(other),
      _customBackgroundPart(other._customBackgroundPart),
      _panelCapture(other._panelCapture),
      _panelConfirm(other._panelConfirm),
      _captureRawImage(other._captureRawImage),
      _confirmRawImage(other._confirmRawImage),
      _captureAspectRatioFitter(other._captureAspectRatioFitter),
      _confirmAspectRatioFitter(other._confirmAspectRatioFitter),
      _buttonBack(other._buttonBack),
      _buttonCapture(other._buttonCapture),
      _buttonDelete(other._buttonDelete),
      _buttonConfirm(other._buttonConfirm),
      _textCapture(other._textCapture) {}

// Null before Setup, after Cleanup, or when there is no app controller. Callers treat that the
// same as a missing prompt.
core::IPromptManagerUI* AvatarCaptureBackgroundUI::_promptManagerUI() const {
    if (!_permissionsSetUp) return nullptr;
    core::IAppController* app = backend::BackendServices::GetAppController();
    return app ? app->GetUIPromptManager() : nullptr;
}

core::IPromptCameraPermissionDeniedUI* AvatarCaptureBackgroundUI::_promptCameraPermissionAskUI() const {
    core::IPromptManagerUI* prompts = _promptManagerUI();
    return prompts ? prompts->GetPrompt<core::IPromptCameraPermissionDeniedUI>(
                         core::AppConstants::Prompts::CameraPermissionAsk)
                   : nullptr;
}

core::IPromptCameraPermissionDontAskUI* AvatarCaptureBackgroundUI::_promptCameraPermissionDontAskUI() const {
    core::IPromptManagerUI* prompts = _promptManagerUI();
    return prompts ? prompts->GetPrompt<core::IPromptCameraPermissionDontAskUI>(
                         core::AppConstants::Prompts::CameraPermissionDontAsk)
                   : nullptr;
}

// With a null result the permission methods do nothing, except StartCameraPermission, which logs
// an error.
host::IPermissionService* AvatarCaptureBackgroundUI::_cameraPermissionService() const {
    if (!_permissionsSetUp) return nullptr;
    core::IAppController* app = backend::BackendServices::GetAppController();
    return app ? app->GetCameraPermissionService() : nullptr;
}

void AvatarCaptureBackgroundUI::Setup() {
    core::SceneUI::Setup();
    if (engine::Button* b = _buttonBack.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &AvatarCaptureBackgroundUI::DoClickBack));
    if (engine::Button* b = _buttonCapture.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &AvatarCaptureBackgroundUI::DoClickCapture));
    if (engine::Button* b = _buttonDelete.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &AvatarCaptureBackgroundUI::DoClickDelete));
    if (engine::Button* b = _buttonConfirm.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &AvatarCaptureBackgroundUI::DoClickConfirm));
    if (engine::Text* t = _textCapture.Get())
        t->SetText(host::LocTranslations::GetTranslation("AVATAR_TAP_TO_TAKE_PHOTO", "tap to take photo"));
    // Only the panel is shown here; the camera stays off until the permission is granted.
    ShowCapturePanel(false);
    _permissionsSetUp = true;
}

void AvatarCaptureBackgroundUI::Cleanup() {
    core::SceneUI::Cleanup();
    if (engine::Button* b = _buttonBack.Get()) b->onClick -= engine::Bind(this, &AvatarCaptureBackgroundUI::DoClickBack);
    if (engine::Button* b = _buttonCapture.Get())
        b->onClick -= engine::Bind(this, &AvatarCaptureBackgroundUI::DoClickCapture);
    if (engine::Button* b = _buttonDelete.Get())
        b->onClick -= engine::Bind(this, &AvatarCaptureBackgroundUI::DoClickDelete);
    if (engine::Button* b = _buttonConfirm.Get())
        b->onClick -= engine::Bind(this, &AvatarCaptureBackgroundUI::DoClickConfirm);
    // Camera and photo are released while the permission lookups still work; the flag is lowered
    // last.
    CleanupWebCam();
    StopCameraPermission();
    // Must follow StopCameraPermission: with the flag already false the service lookup would
    // return null, and the service would keep its handlers and its running request.
    _permissionsSetUp = false;
}

// Stops the camera and frees the photo. The confirm image and the preset are detached from the
// texture before it is destroyed, so neither is left showing a destroyed one.
void AvatarCaptureBackgroundUI::CleanupWebCam() {
    StopCamera();
    // DetectCamera reports success when this name is not empty, so it is emptied for the next
    // search.
    _deviceName.clear();
    if (engine::RawImage* image = _confirmRawImage.Get()) image->SetTexture(nullptr);
    if (_customBackgroundTexture) {
        // A confirmed photo may still be the preset's image; the preset lets go of it first.
        if (_customBackgroundPart && _customBackgroundPart->Image() == _customBackgroundTexture)
            _customBackgroundPart->SetImage(nullptr);
        // Destroyed explicitly, because reset alone only gives up this screen's share of the
        // pointer.
        engine::Destroy(_customBackgroundTexture.get());
        _customBackgroundTexture.reset();
    }
}

// --- camera permission ---------------------------------------------------------------------------

void AvatarCaptureBackgroundUI::StartCameraPermission() {
    host::IPermissionService* service = _cameraPermissionService();
    if (!service) {
        engine::Debug::LogError("AvatarCaptureBackgroundUI: no camera permission service");
        return;
    }
    // Handlers are bound before the request, so an answer that arrives during Request already
    // finds them.
    RegisterCameraPermission();
    service->Request();
}

// Does nothing without a service, so it can be called when no request is running. The result
// handlers are removed before the request is stopped.
void AvatarCaptureBackgroundUI::StopCameraPermission() {
    host::IPermissionService* service = _cameraPermissionService();
    if (!service) return;
    UnregisterCameraPermission();
    service->StopRequest();
}

// Clears the result handlers, then goes through the full start again, which binds them anew and
// sends a new request.
void AvatarCaptureBackgroundUI::RetryCameraPermission() {
    UnregisterCameraPermission();
    StartCameraPermission();
}

// Plain assignment replaces earlier handlers, so registering twice does not make an answer arrive
// twice. OnShouldAsk leads to the prompt with a retry, while OnDenied leads to the one that offers
// the app settings.
void AvatarCaptureBackgroundUI::RegisterCameraPermission() {
    host::IPermissionService* service = _cameraPermissionService();
    if (!service) return;
    service->OnGranted = engine::Bind(this, &AvatarCaptureBackgroundUI::DoCameraPermissionGranted);
    service->OnShouldAsk = engine::Bind(this, &AvatarCaptureBackgroundUI::DoCameraPermissionAsk);
    service->OnDenied = engine::Bind(this, &AvatarCaptureBackgroundUI::DoCameraPermissionDontAsk);
    service->OnEnabled = engine::Bind(this, &AvatarCaptureBackgroundUI::DoCameraPermissionEnabled);
    service->OnDisabled = engine::Bind(this, &AvatarCaptureBackgroundUI::DoCameraPermissionDisabled);
}

void AvatarCaptureBackgroundUI::UnregisterCameraPermission() {
    host::IPermissionService* service = _cameraPermissionService();
    if (!service) return;
    service->OnDenied = nullptr;
    service->OnGranted = nullptr;
    service->OnShouldAsk = nullptr;
}

// Closes whichever prompt is open and ends the request before looking for a camera. The screen is
// shown only if a rear camera is found; otherwise the translated message goes to OnCameraError,
// and without a listener nothing further happens.
void AvatarCaptureBackgroundUI::DoCameraPermissionGranted() {
    HideCameraPermissionAsk({});
    HideCameraPermissionDontAsk({});
    if (host::IPermissionService* service = _cameraPermissionService()) service->StopRequest();
    if (DetectCamera()) {
        // Each grant starts a new count, so the numbers passed to the click delegates are per
        // session.
        _captureCount = 0;
        Show();
        ShowCapturePanel(true);
    } else if (OnCameraError) {
        OnCameraError(host::LocTranslations::GetTranslation("CORE_REAR_CAMERA_NOT_FOUND", "Unable to find a rear camera!"));
    }
}

void AvatarCaptureBackgroundUI::DoCameraPermissionAsk() {
    core::IPromptCameraPermissionDeniedUI* ask = _promptCameraPermissionAskUI();
    if (!ask) {
        engine::Debug::LogError(std::string("AvatarCaptureBackgroundUI: no camera permission prompt under \"") +
                                core::AppConstants::Prompts::CameraPermissionAsk + "\"");
        return;
    }
    // A repeated answer while the prompt is up is ignored, so its tween does not start again.
    if (ask->IsVisible()) return;
    // The buttons are bound before the prompt appears, and the other prompt is hidden so that the
    // two are not up together.
    RegisterCameraPermissionAsk();
    HideCameraPermissionDontAsk({});
    ask->ShowTween();
}

// The callback is not lost when there is no prompt: it then runs at once, and otherwise it is
// handed to the hide tween.
void AvatarCaptureBackgroundUI::HideCameraPermissionAsk(engine::Delegate<void()> callback) {
    core::IPromptCameraPermissionDeniedUI* ask = _promptCameraPermissionAskUI();
    if (!ask) {
        if (callback) callback();
        return;
    }
    // Unbound before the tween starts, so a tap while the prompt fades out no longer reaches this
    // screen.
    UnregisterCameraPermissionAsk();
    ask->HideTween(std::move(callback));
}

void AvatarCaptureBackgroundUI::DoCameraPermissionAskRetry() {
    // The retry is passed as the hide callback instead of being called directly. If the prompt
    // were still visible when the new answer came, DoCameraPermissionAsk would return early and
    // the player would see no prompt.
    HideCameraPermissionAsk(engine::Bind(this, [this] { RetryCameraPermission(); }));
}

// Leaving the prompt gives up the request as well, so a later answer does not open the camera.
void AvatarCaptureBackgroundUI::DoCameraPermissionAskExit() {
    StopCameraPermission();
    HideCameraPermissionAsk({});
}

void AvatarCaptureBackgroundUI::RegisterCameraPermissionAsk() {
    core::IPromptCameraPermissionDeniedUI* ask = _promptCameraPermissionAskUI();
    if (!ask) return;
    ask->OnRetry = engine::Bind(this, &AvatarCaptureBackgroundUI::DoCameraPermissionAskRetry);
    ask->OnExit = engine::Bind(this, &AvatarCaptureBackgroundUI::DoCameraPermissionAskExit);
}

// The prompt comes from the app's prompt manager and not from this screen, so its delegates are
// cleared when this screen is done with it.
void AvatarCaptureBackgroundUI::UnregisterCameraPermissionAsk() {
    core::IPromptCameraPermissionDeniedUI* ask = _promptCameraPermissionAskUI();
    if (!ask) return;
    ask->OnRetry = nullptr;
    ask->OnExit = nullptr;
}

// Handles a denial that a retry cannot solve. It follows the same steps as DoCameraPermissionAsk:
// ignore a visible prompt, bind the buttons, hide the other prompt, then show.
void AvatarCaptureBackgroundUI::DoCameraPermissionDontAsk() {
    core::IPromptCameraPermissionDontAskUI* dontAsk = _promptCameraPermissionDontAskUI();
    if (!dontAsk) {
        engine::Debug::LogError(std::string("AvatarCaptureBackgroundUI: no camera permission prompt under \"") +
                                core::AppConstants::Prompts::CameraPermissionDontAsk + "\"");
        return;
    }
    if (dontAsk->IsVisible()) return;
    RegisterCameraPermissionDontAsk();
    HideCameraPermissionAsk({});
    dontAsk->ShowTween();
}

// As with the other prompt, a missing one still runs the callback, and the buttons are unbound
// before the tween.
void AvatarCaptureBackgroundUI::HideCameraPermissionDontAsk(engine::Delegate<void()> callback) {
    core::IPromptCameraPermissionDontAskUI* dontAsk = _promptCameraPermissionDontAskUI();
    if (!dontAsk) {
        if (callback) callback();
        return;
    }
    UnregisterCameraPermissionDontAsk();
    dontAsk->HideTween(std::move(callback));
}

// The prompt stays up and the service keeps its handlers, so a grant reported after the visit to
// the settings still reaches DoCameraPermissionGranted, which closes the prompt.
void AvatarCaptureBackgroundUI::DoCameraPermissionDontAskAppSettings() {
    if (host::IPermissionService* service = _cameraPermissionService()) service->OpenSettings();
}

void AvatarCaptureBackgroundUI::DoCameraPermissionDontAskExit() {
    StopCameraPermission();
    HideCameraPermissionDontAsk({});
}

void AvatarCaptureBackgroundUI::RegisterCameraPermissionDontAsk() {
    core::IPromptCameraPermissionDontAskUI* dontAsk = _promptCameraPermissionDontAskUI();
    if (!dontAsk) return;
    dontAsk->OnAppSettings = engine::Bind(this, &AvatarCaptureBackgroundUI::DoCameraPermissionDontAskAppSettings);
    dontAsk->OnExit = engine::Bind(this, &AvatarCaptureBackgroundUI::DoCameraPermissionDontAskExit);
}

void AvatarCaptureBackgroundUI::UnregisterCameraPermissionDontAsk() {
    core::IPromptCameraPermissionDontAskUI* dontAsk = _promptCameraPermissionDontAskUI();
    if (!dontAsk) return;
    dontAsk->OnAppSettings = nullptr;
    dontAsk->OnExit = nullptr;
}

// --- panels and camera ---------------------------------------------------------------------------

void AvatarCaptureBackgroundUI::ShowCapturePanel(bool startCamera) {
    // The confirm panel goes off before the capture panel comes on, so the two are not active
    // together.
    if (engine::SceneObject* p = _panelConfirm.Get()) p->SetActive(false);
    if (engine::SceneObject* p = _panelCapture.Get()) p->SetActive(true);
    if (startCamera) StartCamera();
}

// The camera is stopped because the confirm panel shows a still photo; DoClickDelete starts it
// again.
void AvatarCaptureBackgroundUI::ShowConfirmPanel() {
    if (engine::SceneObject* p = _panelCapture.Get()) p->SetActive(false);
    if (engine::SceneObject* p = _panelConfirm.Get()) p->SetActive(true);
    StopCamera();
}

// Touches the panels only; a running camera keeps running until StopCamera.
void AvatarCaptureBackgroundUI::HideAllPanels() {
    if (engine::SceneObject* p = _panelCapture.Get()) p->SetActive(false);
    if (engine::SceneObject* p = _panelConfirm.Get()) p->SetActive(false);
}

void AvatarCaptureBackgroundUI::ShowCaptureUI() {
    if (engine::Button* b = _buttonCapture.Get()) b->GetSceneObject()->SetActive(true);
    if (engine::Button* b = _buttonBack.Get()) b->GetSceneObject()->SetActive(true);
}

// Keeps the buttons out of the photo, which is a capture of the whole screen. Each call needs a
// matching ShowCaptureUI.
void AvatarCaptureBackgroundUI::HideCaptureUI() {
    if (engine::Button* b = _buttonCapture.Get()) b->GetSceneObject()->SetActive(false);
    if (engine::Button* b = _buttonBack.Get()) b->GetSceneObject()->SetActive(false);
}

bool AvatarCaptureBackgroundUI::DetectCamera() {
    // The loop does not stop at the first match: with rear, front, rear the third device's name is
    // kept.
    for (const engine::WebCamDevice& device : engine::WebCamTexture::Devices())
        if (!device.IsFrontFacing()) _deviceName = device.Name();
    return !_deviceName.empty();
}

void AvatarCaptureBackgroundUI::StartCamera() {
    // A start still waiting for its first frame is stopped, so two coroutines do not work on the
    // same image.
    if (_cameraRoutine) StopRoutine(_cameraRoutine);
    _cameraRoutine = StartRoutine(StartCameraCR());
}

// Opens the camera and reveals the live image only once the picture, its rotation and its aspect
// ratio are set. The image is disabled first, so the player does not see it half prepared.
engine::Routine AvatarCaptureBackgroundUI::StartCameraCR() {
    if (engine::RawImage* image = _captureRawImage.Get()) image->SetEnabled(false);
    StopCamera();
    // The local pointer keeps the texture object alive across the waits and serves as this run's
    // identity: comparing it with the member tells whether the camera was stopped or replaced
    // meanwhile.
    auto texture = std::make_shared<engine::WebCamTexture>(_deviceName, _webcamWidth, _webcamHeight);
    // Stored before the wait, so StopCamera can reach a camera that has not delivered a frame yet.
    _webCamTexture = texture;
    texture->Play();
    // A camera reports 16 pixels wide until its first real frame.
    co_await engine::WaitUntil([this, &texture] { return _webCamTexture != texture || texture->Width() != 16; });
    // The wait also ends when the camera was stopped or replaced; the image then belongs to
    // someone else and is left alone.
    if (_webCamTexture != texture) co_return;
    if (engine::RawImage* image = _captureRawImage.Get()) {
        image->SetTexture(texture);
        const std::shared_ptr<engine::Material>& shared = image->GetMaterial();
        // The rotation and scale are set on a copy, so other users of the same material are not
        // changed. Without a material a default UI one is created.
        std::shared_ptr<engine::Material> own = shared ? std::make_shared<engine::Material>(*shared)
                                                       : engine::Material::Create("UI/Default");
        // The angle comes in degrees and is passed on in radians: 90 becomes about 1.571.
        own->SetFloat("_Rotation", static_cast<float>(texture->VideoRotationAngle()) * engine::Mathf::PI / 180.0f);
        own->SetFloat("_Scale", texture->VideoVerticallyMirrored() ? -1.0f : 1.0f);
        image->SetMaterial(own);
    }
    if (engine::AspectRatioFitter* fitter = _captureAspectRatioFitter.Get(); fitter && texture->Width() > 0)
        fitter->SetAspectRatio(static_cast<float>(texture->Height()) / static_cast<float>(texture->Width()));
    co_await engine::NextFrame{};
    if (engine::RawImage* image = _captureRawImage.Get()) image->SetEnabled(true);
}

// Can be called with no camera running; it then only clears the image. Resetting the member is
// also what ends the wait in StartCameraCR.
void AvatarCaptureBackgroundUI::StopCamera() {
    if (_webCamTexture) {
        _webCamTexture->Stop();
        engine::Destroy(_webCamTexture.get());
        _webCamTexture.reset();
    }
    if (engine::RawImage* image = _captureRawImage.Get()) image->SetTexture(nullptr);
}

// The count goes up per tap and is reported without waiting for the photo, so a capture that fails
// is counted too.
void AvatarCaptureBackgroundUI::DoClickCapture() {
    _captureCount += 1;
    StartRoutine(CaptureScreenCR());
    if (OnClickCapture) OnClickCapture(_captureCount);
}

engine::Routine AvatarCaptureBackgroundUI::CaptureScreenCR() {
    HideCaptureUI();
    // The buttons were switched off just now; waiting for the end of the frame lets a picture
    // without them be drawn before the screen is read.
    co_await engine::WaitForEndOfFrame{};
    std::shared_ptr<engine::Texture2D> photo = engine::Screenshot::CaptureTexture();
    if (!photo) {
        engine::Debug::LogError("AvatarCaptureBackgroundUI: the screen could not be read");
        // After a failed read the buttons come back and the capture panel and camera stay as they
        // are, so the player can try again.
        ShowCaptureUI();
        co_return;
    }
    photo->Apply();
    // The previous photo, never confirmed or replaced by this one, goes.
    if (_customBackgroundTexture && !(_customBackgroundPart && _customBackgroundPart->Image() == _customBackgroundTexture))
        engine::Destroy(_customBackgroundTexture.get());
    // An earlier photo that is the preset's current image was spared above, so the confirmed
    // background survives until a new photo is confirmed.
    _customBackgroundTexture = photo;
    co_await engine::WaitForEndOfFrame{};
    if (engine::RawImage* image = _confirmRawImage.Get()) image->SetTexture(_customBackgroundTexture);
    // Width over height here, the inverse of the live view: a 1080 by 1920 screen gives 0.5625.
    if (engine::AspectRatioFitter* fitter = _confirmAspectRatioFitter.Get(); fitter && photo->Height() > 0)
        fitter->SetAspectRatio(static_cast<float>(photo->Width()) / static_cast<float>(photo->Height()));
    // ShowCapturePanel does not touch the buttons, so they are switched on here; otherwise they
    // would be missing on the next return to the camera.
    ShowCaptureUI();
    ShowConfirmPanel();
}

// Goes back to the live camera. The rejected texture is kept until the next capture or Cleanup
// deals with it, and the count is not reset.
void AvatarCaptureBackgroundUI::DoClickDelete() {
    ShowCapturePanel(true);
    if (OnClickDelete) OnClickDelete(_captureCount);
}

void AvatarCaptureBackgroundUI::DoClickConfirm() {
    // The image is set before the delegate runs, so a listener that equips the preset already gets
    // the new photo.
    if (_customBackgroundPart) _customBackgroundPart->SetImage(_customBackgroundTexture);
    if (OnClickConfirm) OnClickConfirm(_customBackgroundPart.get(), _captureCount);
}

// Only reports the tap; hiding the screen and stopping the camera are left to the listener.
void AvatarCaptureBackgroundUI::DoClickBack() {
    if (OnClickBack) OnClickBack(_captureCount);
}

}  // namespace avatar
