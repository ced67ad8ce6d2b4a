/*
 * Plays a synthetic camera on the engine's clock. `Play` looks the device up in the per-engine
 * state, notes the start frame and time, and adds the texture to that state's list. The
 * Input-phase hook then calls `Advance` on the listed textures, which works out from the elapsed
 * time how many frames are due and moves the counters without touching pixels. The picture is made
 * on reading: the pixel getters go through `Data`, which refills the cached pixels when the frame
 * or the size has changed.
 */
#include "engine/render/WebCamTexture.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace engine {

namespace {
constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 480;
constexpr int kMaxSide = 4096;
constexpr float kDefaultFPS = 30;
}  // namespace

// Per engine: the device list and the textures playing, which take their frames in the Input
// phase so that a frame's code sees one consistent picture.
struct WebCamState {
    Engine* engine = nullptr;
    int hook = 0;
    std::vector<WebCamDevice> devices{WebCamDevice(WebCamTexture::FrontCameraName, true),
                                      WebCamDevice(WebCamTexture::BackCameraName, false)};
    std::vector<Ref<WebCamTexture>> playing;

    ~WebCamState() {
        // The hook holds the raw address of this state, so it has to go before the state does.
        if (engine && hook) engine->RemovePhaseHook(hook);
    }

    void Advance() {
        // `Pause` and `Stop` just clear `_playing`; their entries leave the list here, as do those
        // whose texture is gone.
        std::erase_if(playing, [](const Ref<WebCamTexture>& t) { return !t || !t->_playing; });
        for (size_t i = 0; i < playing.size(); ++i)
            if (WebCamTexture* t = playing[i].Get()) t->Advance();
    }

    static WebCamState& Of(Engine& e) {
        auto& s = e.GetRegistry().Get<WebCamState>();
        // A fresh state has no engine yet, so the hook is added once, on first use.
        if (!s.engine) {
            s.engine = &e;
            WebCamState* self = &s;
            s.hook = e.AddPhaseHook(FramePhase::Input, [self] { self->Advance(); });
        }
        return s;
    }
};

WebCamTexture::WebCamTexture(std::string deviceName, int requestedWidth, int requestedHeight, int requestedFPS)
    : Texture(PlaceholderSize, PlaceholderSize),
      _deviceName(std::move(deviceName)),
      _requestedWidth(requestedWidth),
      _requestedHeight(requestedHeight),
      _requestedFPS(static_cast<float>(requestedFPS)) {}

// A copy films nothing until played.
WebCamTexture::WebCamTexture(const WebCamTexture& other)
    : Texture(other),
      _deviceName(other._deviceName),
      _requestedWidth(other._requestedWidth),
      _requestedHeight(other._requestedHeight),
      _requestedFPS(other._requestedFPS) {
    // `Texture(other)` brings the source's size, which may already be the full one; the copy has
    // no frame yet, so it returns to the placeholder size.
    _width = _height = PlaceholderSize;
}

std::vector<WebCamDevice> WebCamTexture::Devices() {
    return WebCamState::Of(Engine::Current()).devices;
}

void WebCamTexture::SetDevices(std::vector<WebCamDevice> devices) {
    WebCamState::Of(Engine::Current()).devices = std::move(devices);
}

void WebCamTexture::Play() {
    if (_playing) return;
    Engine& e = Engine::Current();
    WebCamState& state = WebCamState::Of(e);
    const WebCamDevice* device = nullptr;
    // The first match wins; an empty name matches the first device, and with an empty list even
    // that finds nothing.
    for (const auto& d : state.devices)
        if (_deviceName.empty() || d.Name() == _deviceName) {
            device = &d;
            break;
        }
    if (!device) {
        Debug::LogError("Could not find specified video device" +
                        (_deviceName.empty() ? std::string() : " '" + _deviceName + "'"));
        return;
    }
    _rotationAngle = device->RotationAngle();
    _verticallyMirrored = device->VerticallyMirrored();
    _fps = _requestedFPS > 0 ? std::min(_requestedFPS, 240.0f) : kDefaultFPS;
    _playing = true;
    _playFrame = e.FrameCount();
    _playTime = e.UnscaledTime();
    // Counting goes on from here: after 45 frames and a pause, the next one delivered is 46.
    _baseCount = _delivered;
    state.playing.emplace_back(this);
}

void WebCamTexture::Pause() {
    _playing = false;
}

void WebCamTexture::Stop() {
    _playing = false;
}

void WebCamTexture::Advance() {
    Engine& e = Engine::Current();
    if (!_playing || e.FrameCount() <= _playFrame) return;
    // The first frame comes on the first engine frame after Play, then at the device's rate.
    const double since = e.UnscaledTime() - _playTime;
    // The small addend keeps 2.9999999 from counting as 2. At 30 fps, 0.1 s gives 3 frames and
    // 0.01 s still gives 1. After a slow engine frame the count may jump by several, and just the
    // newest is shown.
    const long long due = std::max(1LL, static_cast<long long>(std::floor(since * _fps + 1e-6)));
    const long long count = _baseCount + due;
    if (count <= _delivered) return;
    _delivered = count;
    _updatedFrame = e.FrameCount();
    // The size is fixed with the first frame; later changes to the requested size do not alter it.
    if (!_hasFrame) {
        _hasFrame = true;
        _width = _requestedWidth > 0 ? std::min(_requestedWidth, kMaxSide) : kDefaultWidth;
        _height = _requestedHeight > 0 ? std::min(_requestedHeight, kMaxSide) : kDefaultHeight;
    }
}

bool WebCamTexture::DidUpdateThisFrame() const {
    Engine* e = Engine::CurrentOrNull();
    return e && _updatedFrame == e->FrameCount();
}

Color32 WebCamTexture::PatternPixel(int x, int y, int width, int height, long long frame) {
    if (frame <= 0) return Color32(0, 0, 0, 255);
    // A white bar, 1/16 of the width wide, moves one step to the right per frame, over colour
    // ramps: red along x, green along y, blue stepping with the frame.
    const int barWidth = std::max(1, width / 16);
    // At width 640 the bar is 40 wide, so frame 17 starts at 16 * 40 % 640 = 0, back at the left
    // edge.
    const int barX = static_cast<int>((frame - 1) * barWidth % std::max(1, width));
    if (x >= barX && x < barX + barWidth) return Color32(255, 255, 255, 255);
    auto ramp = [](int i, int n) { return static_cast<uint8_t>(n > 1 ? i * 255 / (n - 1) : 0); };
    return Color32(ramp(x, width), ramp(y, height), static_cast<uint8_t>((frame * 8) & 0xFF), 255);
}

void WebCamTexture::EnsurePixels() const {
    const size_t n = static_cast<size_t>(_width) * static_cast<size_t>(_height);
    // Before the first frame `_shownFrame` is -1 and `_delivered` 0, so a first read still fills
    // the placeholder, in black.
    if (_shownFrame == _delivered && _pixels.size() == n) return;
    _pixels.resize(n);
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x)
            _pixels[static_cast<size_t>(y) * _width + x] = PatternPixel(x, y, _width, _height, _delivered);
    _shownFrame = _delivered;
}

const std::vector<Color32>& WebCamTexture::Data() const {
    EnsurePixels();
    return _pixels;
}

std::vector<Color32> WebCamTexture::GetPixels32() const {
    return Data();
}

void WebCamTexture::GetPixels32(std::vector<Color32>& buffer) const {
    const auto& data = Data();
    buffer.resize(data.size());
    std::copy(data.begin(), data.end(), buffer.begin());
}

std::vector<Color> WebCamTexture::GetPixels() const {
    const auto& data = Data();
    return std::vector<Color>(data.begin(), data.end());
}

Color WebCamTexture::GetPixel(int x, int y) const {
    const auto& data = Data();
    // Must come before the clamps, whose upper bound would be -1 for an empty picture.
    if (data.empty()) return Color(0, 0, 0, 1);
    x = std::clamp(x, 0, _width - 1);
    y = std::clamp(y, 0, _height - 1);
    return data[static_cast<size_t>(y) * _width + x];
}

}  // namespace engine
