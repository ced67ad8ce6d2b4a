/*
 * Picks a camera by facing direction at creation, then plays its feed into a raw image on request.
 * Starting creates the texture at once, while a routine waits for real frames before it sets up
 * the material, reveals the image and calls the handler. Stopping ends that routine and drops the
 * texture, which allows the next start.
 */
#include "video/widgets/SelfieCamera.h"

#include "core/legacy/ScreenSizeManager.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/WebCamTexture.h"
#include "engine/ui/RawImage.h"

namespace video {

namespace {
void SetShown(engine::RawImage* image, bool shown) {
    if (image) image->GetSceneObject()->SetActive(shown);
}
}  // namespace

void SelfieCamera::WhenCreated() {
    SetShown(targeTexture.Get(), false);
    // The first device facing the wanted way wins, and the choice is not repeated on later starts.
    for (const engine::WebCamDevice& device : engine::WebCamTexture::Devices()) {
        if (device.IsFrontFacing() == useFrontCamera) {
            _deviceName = device.Name();
            break;
        }
    }
}

void SelfieCamera::WhenDestroyed() { StopCamera(); }

void SelfieCamera::StartCamera(Callback handler) {
    if (!_deviceName || _deviceName->empty() || _texture) return;
    // StopCamera leaves the image as it was, so a restart hides it here until the new feed is
    // ready.
    SetShown(targeTexture.Get(), false);
    _texture = std::make_shared<engine::WebCamTexture>(*_deviceName, 1280, 720, core::ScreenSizeManager::FPS);
    _texture->Play();
    StartRoutine(StartCameraCR(std::move(handler)));
}

engine::Routine SelfieCamera::StartCameraCR(Callback handler) {
    // A camera texture reports the placeholder size until its first real frame.
    std::shared_ptr<engine::WebCamTexture> camera = _texture;
    co_await engine::WaitWhile([&camera] { return camera->Width() == engine::WebCamTexture::PlaceholderSize; });
    if (engine::RawImage* image = targeTexture.Get()) {
        image->SetTexture(camera);
        // Its own material, so the rotation and flip of this camera touch no other view.
        std::shared_ptr<engine::Material> material =
            image->GetMaterial() ? std::make_shared<engine::Material>(*image->GetMaterial())
                                 : std::make_shared<engine::Material>("UI/CameraFeed");
        // Degrees become radians: 90 gives about 1.5708.
        material->SetFloat("_Rotation", static_cast<float>(camera->VideoRotationAngle()) * 3.1415927f / 180.0f);
        material->SetFloat("_Scale", camera->VideoVerticallyMirrored() ? 1.0f : -1.0f);
        image->SetMaterial(material);
    }
    _isMirrored = camera->VideoVerticallyMirrored();
    co_await engine::NextFrame{};
    SetShown(targeTexture.Get(), true);
    if (handler) handler();
}

void SelfieCamera::StopCamera() {
    // A start still waiting for its first frame ends here, so its handler is not called.
    StopAllRoutines();
    if (_texture) {
        _texture->Stop();
        engine::Destroy(_texture.get());
        _texture.reset();
    }
}

}  // namespace video
