#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace engine {

// One camera of the device: its name, which way it faces, and how its picture comes out (the
// rotation, in degrees clockwise, that shows it upright, and whether it arrives mirrored
// vertically).
class WebCamDevice {
public:
    WebCamDevice(std::string name, bool isFrontFacing, int rotationAngle = 0, bool verticallyMirrored = false)
        : _name(std::move(name)),
          _isFrontFacing(isFrontFacing),
          _rotationAngle(rotationAngle),
          _verticallyMirrored(verticallyMirrored) {}

    const std::string& Name() const { return _name; }
    bool IsFrontFacing() const { return _isFrontFacing; }
    int RotationAngle() const { return _rotationAngle; }
    bool VerticallyMirrored() const { return _verticallyMirrored; }

    friend bool operator==(const WebCamDevice&, const WebCamDevice&) = default;

private:
    std::string _name;
    bool _isFrontFacing;
    int _rotationAngle;
    bool _verticallyMirrored;
};

// The live picture of a device camera. There is no camera here: the device is synthetic and
// films a moving test pattern (colour ramps with a white bar that moves one step per delivered
// frame), so recordings of it are deterministic.
//
// - The device list is settable per engine (`SetDevices`); a fresh engine has a front and a back
//   camera. An empty device name means the first device.
// - Like a real camera texture it is 16 x 16 until its first frame arrives, on the first engine
//   frame after `Play`; then it has the requested size (640 x 480 when none was requested).
//   Frames arrive at the requested rate (30 when none), on unscaled time.
// - `Play` on a device that is not in the list logs an error and stays stopped.
// Pixels are 8-bit RGBA, row 0 at the bottom, as every engine texture. Main thread.
class WebCamTexture : public Texture {
public:
    static constexpr int PlaceholderSize = 16;
    static constexpr const char* FrontCameraName = "Front Camera";
    static constexpr const char* BackCameraName = "Back Camera";

    WebCamTexture() : WebCamTexture(std::string(), 0, 0, 0) {}
    explicit WebCamTexture(std::string deviceName) : WebCamTexture(std::move(deviceName), 0, 0, 0) {}
    WebCamTexture(int requestedWidth, int requestedHeight, int requestedFPS = 0)
        : WebCamTexture(std::string(), requestedWidth, requestedHeight, requestedFPS) {}
    WebCamTexture(std::string deviceName, int requestedWidth, int requestedHeight, int requestedFPS = 0);
    WebCamTexture(const WebCamTexture& other);

    static std::vector<WebCamDevice> Devices();
    // Replaces the device list (tests: front only, back only, none, rotated or mirrored cameras).
    static void SetDevices(std::vector<WebCamDevice> devices);

    const std::string& DeviceName() const { return _deviceName; }
    // Takes effect with the next `Play`.
    void SetDeviceName(std::string name) { _deviceName = std::move(name); }
    int RequestedWidth() const { return _requestedWidth; }
    void SetRequestedWidth(int width) { _requestedWidth = width; }
    int RequestedHeight() const { return _requestedHeight; }
    void SetRequestedHeight(int height) { _requestedHeight = height; }
    float RequestedFPS() const { return _requestedFPS; }
    void SetRequestedFPS(float fps) { _requestedFPS = fps; }

    void Play();
    // Keeps the last picture; `Play` goes on.
    void Pause();
    // Keeps the last picture and size.
    void Stop();
    bool IsPlaying() const { return _playing; }

    // Frames delivered since the first `Play`.
    long long FrameCount() const { return _delivered; }
    // A new frame arrived in this engine frame.
    bool DidUpdateThisFrame() const;
    // Of the device playing (0 and false before the first frame).
    int VideoRotationAngle() const { return _hasFrame ? _rotationAngle : 0; }
    bool VideoVerticallyMirrored() const { return _hasFrame && _verticallyMirrored; }

    // The current picture, Width() x Height(), bottom row first.
    std::vector<Color32> GetPixels32() const;
    // Into `buffer`, resized to fit (reused when it already fits).
    void GetPixels32(std::vector<Color32>& buffer) const;
    std::vector<Color> GetPixels() const;
    Color GetPixel(int x, int y) const;
    // The pixels as stored (bytes r, g, b, a); valid until the next frame arrives.
    const std::vector<Color32>& Data() const;
    // What a raw image showing the camera draws.
    const std::vector<Color32>* ReadablePixels() const override { return &Data(); }

    // The pattern's pixel for a delivered frame (frame 1 is the first), for tests to compare with.
    static Color32 PatternPixel(int x, int y, int width, int height, long long frame);

private:
    friend struct WebCamState;
    // Takes the frames delivered by now (the engine's Input phase calls it for playing textures).
    void Advance();
    void EnsurePixels() const;

    std::string _deviceName;
    int _requestedWidth = 0;
    int _requestedHeight = 0;
    float _requestedFPS = 0;

    bool _playing = false;
    long long _playFrame = 0;     // engine frame of the last Play
    double _playTime = 0;         // unscaled time of the last Play
    long long _baseCount = 0;     // frames delivered before the last Play
    long long _delivered = 0;     // frames delivered since the first Play
    long long _updatedFrame = -1; // engine frame in which the last frame arrived
    float _fps = 30;
    int _rotationAngle = 0;
    bool _verticallyMirrored = false;
    bool _hasFrame = false;

    // The pattern of `_shownFrame`, made when first read.
    mutable long long _shownFrame = -1;
    mutable std::vector<Color32> _pixels;
};

}  // namespace engine
