#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// PCM audio held in memory as interleaved float samples in [-1, 1]. Lengths and offsets are in
// samples per channel (frames), as the engine counts them.
class AudioClip : public Object {
public:
    // Prefer Create, which checks its arguments.
    AudioClip(std::string name, int lengthSamples, int channels, int frequency);

    // A silent clip; bad sizes log an error and give null.
    static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels,
                                             int frequency);
    // A RIFF/WAVE file with 8-, 16-, 24- or 32-bit integer PCM or 32/64-bit float samples. Bad
    // data logs an error and gives null. The clip is named after the file (without extension).
    static std::shared_ptr<AudioClip> LoadWav(const std::filesystem::path& path);
    static std::shared_ptr<AudioClip> LoadWav(std::span<const uint8_t> bytes, std::string name = "");

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    int Samples() const { return _samples; }
    int Channels() const { return _channels; }
    int Frequency() const { return _frequency; }
    // Seconds.
    float Length() const { return static_cast<float>(_samples) / static_cast<float>(_frequency); }

    // Writes / reads `data.size()` interleaved floats starting at frame `offsetSamples`, wrapping
    // around the end of the clip. False (and an error) for a bad offset or too much data.
    bool SetData(std::span<const float> data, int offsetSamples);
    bool GetData(std::span<float> data, int offsetSamples) const;

    // Interleaved samples, Samples() x Channels().
    const std::vector<float>& Data() const { return _data; }
    float Sample(int frame, int channel) const {
        return _data[static_cast<size_t>(frame) * _channels + channel];
    }

private:
    std::string _name;
    int _samples;
    int _channels;
    int _frequency;
    std::vector<float> _data;
};

}  // namespace engine
