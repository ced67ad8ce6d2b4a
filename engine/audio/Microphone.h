#pragma once
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// A stand-in for the device microphones: recording fills a mono clip as unscaled time passes,
// with silence or with samples injected by a test or the host. An empty device name means the
// first device.
class Microphone {
public:
    static constexpr const char* DefaultDevice = "Built-in Microphone";

    static std::vector<std::string> Devices();
    // Replaces the device list (tests: no microphone, several microphones).
    static void SetDevices(std::vector<std::string> devices);

    // Starts recording into a new clip of `lengthSec` x `frequency` samples; with `loop` the
    // recording wraps around, else it ends when the clip is full. Bad arguments or an unknown
    // device log an error and give null.
    static std::shared_ptr<AudioClip> Start(std::string_view deviceName, bool loop, int lengthSec,
                                            int frequency);
    static void End(std::string_view deviceName);
    static bool IsRecording(std::string_view deviceName);
    // The sample the recording writes next.
    static int GetPosition(std::string_view deviceName);
    // 0 and 0: any rate is accepted.
    static void GetDeviceCaps(std::string_view deviceName, int& minFreq, int& maxFreq);

    // What the device hears next (mono samples), written into the clip as recording proceeds.
    static void InjectSamples(std::string_view deviceName, std::span<const float> samples);
};

}  // namespace engine
