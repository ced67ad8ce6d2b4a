// gamelayer-loading-animation: draws the loading screen's animation (a ring of dots with one lit
// dot going round, on the loading panel's colour) and encodes it with the engine's own MP4
// encoder into the file named on the command line. content/streaming/LoadingAnimation.mp4 is
// its output, kept in the tree; `cmake --build --preset release --target loading-animation`
// makes it again.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"
#include "engine/media/BlockUntilComplete.h"
#include "engine/media/MP4Recorder.h"

namespace {

constexpr int kSize = 240;
constexpr int kFrameRate = 24;
constexpr int kFrames = 24;  // one turn a second; the player loops it
constexpr int kDots = 12;
constexpr float kPi = 3.14159265f;

// One frame: the panel's dark blue-grey, twelve dots on a ring, the lit one and a fading tail.
std::vector<uint8_t> Frame(int index) {
    std::vector<uint8_t> pixels(static_cast<size_t>(kSize) * kSize * 4);
    const float centre = kSize / 2.0f, ring = kSize * 0.34f, radius = kSize * 0.055f;
    const int lit = (index * kDots) / kFrames;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            float r = 20, g = 23, b = 31;
            for (int d = 0; d < kDots; ++d) {
                const float angle = 2 * kPi * static_cast<float>(d) / kDots - kPi / 2;
                const float dx = x + 0.5f - (centre + ring * std::cos(angle));
                const float dy = y + 0.5f - (centre + ring * std::sin(angle));
                // Soft edge over one pixel.
                const float cover = std::clamp(radius - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
                if (cover <= 0) continue;
                const int behind = (lit - d + kDots) % kDots;  // 0: the lit dot
                const float glow = behind < 4 ? 1.0f - 0.22f * static_cast<float>(behind) : 0.2f;
                const float dr = 60 + 195 * glow, dg = 70 + 150 * glow, db = 90 + 40 * glow;
                r += (dr - r) * cover;
                g += (dg - g) * cover;
                b += (db - b) * cover;
            }
            uint8_t* p = &pixels[(static_cast<size_t>(y) * kSize + x) * 4];
            p[0] = static_cast<uint8_t>(r);
            p[1] = static_cast<uint8_t>(g);
            p[2] = static_cast<uint8_t>(b);
            p[3] = 255;
        }
    }
    return pixels;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: gamelayer-loading-animation OUTPUT.mp4\n";
        return 2;
    }
    const std::filesystem::path target = argv[1];
    engine::EngineOptions options;
    options.echoLog = false;
    engine::Engine e(options);
    engine::MP4Recorder recorder(kSize, kSize, kFrameRate, 0, 0, 400000, kFrameRate, engine::MP4VideoCodec::Mpeg4);
    if (!recorder.IsValid()) {
        std::cerr << "gamelayer-loading-animation: the MP4 encoder could not be created\n";
        return 1;
    }
    for (int i = 0; i < kFrames; ++i) recorder.CommitFrame(Frame(i), int64_t(i) * 1000000000LL / kFrameRate);
    auto task = recorder.FinishWriting();
    engine::BlockUntilComplete(task);
    if (!task.IsCompletedSuccessfully()) {
        std::cerr << "gamelayer-loading-animation: " << task.ErrorMessage() << "\n";
        return 1;
    }
    std::error_code ec;
    if (!target.parent_path().empty()) std::filesystem::create_directories(target.parent_path(), ec);
    std::filesystem::copy_file(task.Result(), target, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) {
        std::cerr << "gamelayer-loading-animation: cannot write " << target << ": " << ec.message() << "\n";
        return 1;
    }
    return 0;
}
