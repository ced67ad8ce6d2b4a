/*
 * Declares the screen that turns a camera picture into a custom background. Its owner fills in the
 * references and delegates, calls Setup, and then starts the flow with StartCameraPermission;
 * results come back through the delegates. The permission steps are virtual and can be overridden,
 * while the panel and camera steps are fixed. Camera, photo and permission state live between
 * Setup and Cleanup, which releases them.
 */
#pragma once
#include <memory>
#include <string>

#include "core/ui/scenes/SceneUI.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace engine {
class Texture2D;
class WebCamTexture;
}  // namespace engine

namespace core {
class IPromptCameraPermissionDeniedUI;
class IPromptCameraPermissionDontAskUI;
class IPromptManagerUI;
}  // namespace core

namespace host {
class IPermissionService;
}

namespace avatar {

class AvatarBackgroundPreset2D;

// The custom photo background: asks for the camera permission, shows the rear camera live, takes a
// photo of the screen, and lets the player discard or confirm it. A confirmed photo becomes the
// image of `_customBackgroundPart`.
class AvatarCaptureBackgroundUI : public core::SceneUI {
public:
    // The size asked of the camera. The aspect ratio is computed from the size the running texture
    // reports, which may differ.
    static constexpr int _webcamWidth = 1280;
    static constexpr int _webcamHeight = 720;

    // May be null: a confirm then sets no image and passes null to OnClickConfirm.
    std::shared_ptr<AvatarBackgroundPreset2D> _customBackgroundPart;
    engine::Ref<engine::SceneObject> _panelCapture;
    engine::Ref<engine::SceneObject> _panelConfirm;
    engine::Ref<engine::RawImage> _captureRawImage;
    engine::Ref<engine::RawImage> _confirmRawImage;
    engine::Ref<engine::AspectRatioFitter> _captureAspectRatioFitter;
    engine::Ref<engine::AspectRatioFitter> _confirmAspectRatioFitter;
    engine::Ref<engine::Button> _buttonBack;
    engine::Ref<engine::Button> _buttonCapture;
    engine::Ref<engine::Button> _buttonDelete;
    engine::Ref<engine::Button> _buttonConfirm;
    engine::Ref<engine::Text> _textCapture;

    // The int in these delegates is the number of capture taps since the last grant.
    engine::Delegate<void(int)> OnClickBack;
    engine::Delegate<void(int)> OnClickCapture;
    engine::Delegate<void(int)> OnClickDelete;
    engine::Delegate<void(AvatarBackgroundPreset2D*, int)> OnClickConfirm;
    // Receives a translated message when the permission is granted but no rear camera is found.
    engine::Delegate<void(const std::string&)> OnCameraError;

    AvatarCaptureBackgroundUI();
    // The click delegates are not copied either, and the copy needs its own Setup before it can
    // ask for the permission.
    AvatarCaptureBackgroundUI(const AvatarCaptureBackgroundUI& other);
    ~AvatarCaptureBackgroundUI() override;

    void Setup() override;
    void Cleanup() override;

    virtual void StartCameraPermission();
    virtual void StopCameraPermission();
    virtual void RetryCameraPermission();
    virtual void RegisterCameraPermission();
    virtual void UnregisterCameraPermission();
    virtual void DoCameraPermissionGranted();
    virtual void DoCameraPermissionAsk();
    // The callback runs after hiding, or at once when there is no prompt; it may be empty.
    virtual void HideCameraPermissionAsk(engine::Delegate<void()> callback);
    virtual void DoCameraPermissionAskRetry();
    virtual void DoCameraPermissionAskExit();
    virtual void RegisterCameraPermissionAsk();
    virtual void UnregisterCameraPermissionAsk();
    // Bound to the service like the other answers, but does nothing unless overridden.
    virtual void DoCameraPermissionEnabled() {}
    virtual void DoCameraPermissionDisabled() {}
    virtual void DoCameraPermissionDontAsk();
    virtual void HideCameraPermissionDontAsk(engine::Delegate<void()> callback);
    virtual void DoCameraPermissionDontAskAppSettings();
    virtual void DoCameraPermissionDontAskExit();
    virtual void RegisterCameraPermissionDontAsk();
    virtual void UnregisterCameraPermissionDontAsk();

    // Pass false to show the panel without opening the camera.
    void ShowCapturePanel(bool startCamera);
    void ShowConfirmPanel();
    void HideAllPanels();
    void ShowCaptureUI();
    void HideCaptureUI();
    void StartCamera();
    void StopCamera();
    // The last camera device that is not front-facing; false when there is none.
    bool DetectCamera();

    void DoClickBack();
    void DoClickCapture();
    void DoClickDelete();
    void DoClickConfirm();

    int CaptureCount() const { return _captureCount; }
    const std::string& DeviceName() const { return _deviceName; }
    const std::shared_ptr<engine::Texture2D>& CustomBackgroundTexture() const { return _customBackgroundTexture; }
    // Null while no camera is open. The pointer is valid only until the next StopCamera or
    // StartCamera, so do not keep it.
    engine::WebCamTexture* WebCam() const { return _webCamTexture.get(); }

private:
    engine::Routine StartCameraCR();
    engine::Routine CaptureScreenCR();
    void CleanupWebCam();

    // Also marks which start is current: StartCameraCR gives up once this no longer equals its own
    // texture.
    std::shared_ptr<engine::WebCamTexture> _webCamTexture;
    std::string _deviceName;
    // The last photo taken, confirmed or not; after a confirm the preset shares it.
    std::shared_ptr<engine::Texture2D> _customBackgroundTexture;
    // The app's prompts and permission service are looked up at each use (between set-up and
    // clean-up), never kept as pointers that could outlive them.
    core::IPromptCameraPermissionDeniedUI* _promptCameraPermissionAskUI() const;
    core::IPromptCameraPermissionDontAskUI* _promptCameraPermissionDontAskUI() const;
    core::IPromptManagerUI* _promptManagerUI() const;
    host::IPermissionService* _cameraPermissionService() const;
    // Gates every service and prompt lookup; true from the end of Setup to the end of Cleanup.
    bool _permissionsSetUp = false;
    int _captureCount = 0;
    // The latest camera start, kept so that a new start can stop it.
    engine::RoutineHandle _cameraRoutine;
};

}  // namespace avatar
