/*
 * Holds audio as interleaved float samples and fills it from caller data or from a WAV file.
 * Creation and loading check their numbers first and return null with a logged error when one is
 * out of range. Loading walks the file's chunks, only noting where the format and the data are,
 * and decodes once both are known and agree. Offsets and lengths count frames, one sample for each
 * channel, while the spans passed in and out count single floats.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/services/FileUtil.h"

namespace engine {

namespace {
// Keeps a bad length from asking for more memory than any clip needs (about 1 GB of floats).
constexpr int64_t MaxTotalSamples = int64_t{1} << 28;
constexpr int MaxChannels = 16;

// Builds the value from little-endian bytes whatever the host's order. The top byte is cast first,
// because shifting 0x80 or more by 24 would overflow a signed int.
uint32_t U32(const uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t U16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// Turns one stored sample into a float, with full scale at 1. The caller must have checked the
// size already: the default case takes the rest as 32-bit integers. For 16 bits, -32768 gives -1
// and 16384 gives 0.5.
float DecodeSample(const uint8_t* p, int bits, bool isFloat) {
    if (isFloat) {
        if (bits == 32) {
            uint32_t u = U32(p);
            float f;
            std::memcpy(&f, &u, sizeof f);
            return f;
        }
        uint64_t u = static_cast<uint64_t>(U32(p)) | (static_cast<uint64_t>(U32(p + 4)) << 32);
        double d;
        std::memcpy(&d, &u, sizeof d);
        return static_cast<float>(d);
    }
    switch (bits) {
        case 8:
            // So 0 gives -1, 128 gives silence and 255 gives about 0.992.
            return (static_cast<float>(p[0]) - 128.0f) / 128.0f;  // 8-bit WAV is unsigned
        case 16:
            return static_cast<float>(static_cast<int16_t>(U16(p))) / 32768.0f;
        case 24: {
            // The three bytes go to the top of the word so that their sign bit becomes the word's.
            // Shifting back down then copies it: FF FF FF becomes -1, not 16777215.
            uint32_t u = (static_cast<uint32_t>(p[0]) | (p[1] << 8) | (p[2] << 16)) << 8;
            return static_cast<float>(static_cast<int32_t>(u) >> 8) / 8388608.0f;  // sign-extended
        }
        default:
            return static_cast<float>(static_cast<int32_t>(U32(p))) / 2147483648.0f;
    }
}

// Returns null so that a failed check can log and leave in one statement.
std::shared_ptr<AudioClip> WavError(const std::string& name, const std::string& why) {
    Debug::LogError("Cannot load WAV audio" + (name.empty() ? std::string() : " '" + name + "'") + ": " +
                    why);
    return nullptr;
}
}  // namespace

// Values that are not positive are replaced rather than refused, so the buffer holds at least one
// sample. Its size is computed from the sample and channel members, which must therefore be
// declared before it.
AudioClip::AudioClip(std::string name, int lengthSamples, int channels, int frequency)
    : _name(std::move(name)),
      _samples(lengthSamples > 0 ? lengthSamples : 1),
      _channels(channels > 0 ? channels : 1),
      _frequency(frequency > 0 ? frequency : 44100),
      _data(static_cast<size_t>(_samples) * _channels, 0.0f) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels,
                                             int frequency) {
    if (lengthSamples <= 0) {
        Debug::LogError("Length of created clip must be larger than 0");
        return nullptr;
    }
    if (channels <= 0 || channels > MaxChannels) {
        Debug::LogError("Number of channels in created clip must be between 1 and 16");
        return nullptr;
    }
    if (frequency <= 0) {
        Debug::LogError("Frequency in created clip must be larger than 0");
        return nullptr;
    }
    // The product is taken in 64 bits because it could overflow an int. With 16 channels the limit
    // comes to 16777216 frames.
    if (static_cast<int64_t>(lengthSamples) * channels > MaxTotalSamples) {
        Debug::LogError("Created clip is too long");
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::move(name), lengthSamples, channels, frequency);
}

// Writes from the given frame and wraps to the start at the end of the clip. In a stereo clip of 4
// frames, 4 floats at offset 3 go to positions 6, 7, 0 and 1. Data longer than the clip is
// refused, so no position is written twice.
bool AudioClip::SetData(std::span<const float> data, int offsetSamples) {
    if (offsetSamples < 0 || offsetSamples >= _samples) {
        Debug::LogError("AudioClip.SetData: offset is outside the clip");
        return false;
    }
    if (data.size() > _data.size()) {
        Debug::LogError("AudioClip.SetData: more data than the clip holds");
        return false;
    }
    size_t at = static_cast<size_t>(offsetSamples) * _channels;
    for (float f : data) {
        _data[at] = f;
        if (++at == _data.size()) at = 0;
    }
    return true;
}

// Reads with the same wrap as SetData, so the same offset and length return what was stored. On
// failure the caller's span is left as it was.
bool AudioClip::GetData(std::span<float> data, int offsetSamples) const {
    if (offsetSamples < 0 || offsetSamples >= _samples) {
        Debug::LogError("AudioClip.GetData: offset is outside the clip");
        return false;
    }
    if (data.size() > _data.size()) {
        Debug::LogError("AudioClip.GetData: more data asked for than the clip holds");
        return false;
    }
    size_t at = static_cast<size_t>(offsetSamples) * _channels;
    for (float& f : data) {
        f = _data[at];
        if (++at == _data.size()) at = 0;
    }
    return true;
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::filesystem::path& path) {
    auto bytes = File::ReadAllBytes(path);
    if (!bytes) return WavError(path.string(), "the file cannot be read");
    // The clip is named after the file without its extension, while a file that cannot be read is
    // reported by its full path.
    return LoadWav(*bytes, path.stem().string());
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(std::span<const uint8_t> bytes, std::string name) {
    const uint8_t* b = bytes.data();
    size_t size = bytes.size();
    if (size < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0)
        return WavError(name, "not a RIFF/WAVE file");

    bool haveFormat = false, isFloat = false;
    int channels = 0, rate = 0, bits = 0, blockAlign = 0;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
    size_t pos = 12;
    // Eight bytes must remain for the chunk's id and size, which also keeps the subtraction for
    // the available bytes from going below zero.
    while (pos + 8 <= size) {
        const uint8_t* chunk = b + pos;
        size_t chunkSize = U32(chunk + 4);
        size_t body = pos + 8;
        size_t available = size - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // Both the claimed size and the bytes really present are checked, since the fields are
            // read straight from the buffer.
            if (chunkSize < 16 || available < 16) return WavError(name, "the format chunk is too short");
            int tag = U16(b + body);
            channels = U16(b + body + 2);
            // The mask keeps the rate from turning negative as an int; a rate that becomes 0 is
            // refused below.
            rate = static_cast<int>(U32(b + body + 4) & 0x7fffffff);
            blockAlign = U16(b + body + 12);
            bits = U16(b + body + 14);
            if (tag == 0xFFFE) {  // extensible: the real format is the sub-format's first two bytes
                if (chunkSize < 40 || available < 40)
                    return WavError(name, "the extensible format chunk is too short");
                tag = U16(b + body + 24);
            }
            if (tag == 1) {
                isFloat = false;
                if (bits != 8 && bits != 16 && bits != 24 && bits != 32)
                    return WavError(name, "unsupported PCM sample size of " + std::to_string(bits) + " bits");
            } else if (tag == 3) {
                isFloat = true;
                if (bits != 32 && bits != 64)
                    return WavError(name,
                                    "unsupported float sample size of " + std::to_string(bits) + " bits");
            } else {
                return WavError(name, "unsupported sample format " + std::to_string(tag));
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // Only the position is noted, because the format may come in a later chunk. If there
            // are several data chunks, the last one counts.
            data = b + body;
            dataSize = chunkSize;
            if (dataSize > available) {
                Debug::LogWarning("WAV audio '" + name + "' is truncated; loading what is there");
                dataSize = available;
            }
        }
        // A chunk that runs past the end has nothing after it to read. What was found so far is
        // still used.
        if (chunkSize > available) break;
        // A chunk of 5 bytes is followed by one padding byte, so the next starts 6 bytes on.
        pos = body + chunkSize + (chunkSize & 1);  // chunks are padded to even sizes
    }
    if (!haveFormat) return WavError(name, "no format chunk");
    if (!data) return WavError(name, "no data chunk");
    if (channels <= 0 || channels > MaxChannels)
        return WavError(name, "bad channel count " + std::to_string(channels));
    if (rate <= 0) return WavError(name, "bad sample rate");
    int bytesPerSample = bits / 8;
    // For 16-bit stereo this must be 4. The sample size and channel count are both known to be
    // positive here, so a match also rules out dividing by zero below.
    if (blockAlign != bytesPerSample * channels) return WavError(name, "inconsistent block alignment");
    // An incomplete last frame is dropped: 10 bytes at 4 per frame give 2 frames.
    size_t frames = dataSize / static_cast<size_t>(blockAlign);
    if (frames == 0) return WavError(name, "no samples");
    // Passing this limit also means the frame count fits the int it is cast to.
    if (static_cast<int64_t>(frames) * channels > MaxTotalSamples) return WavError(name, "too long");

    auto clip = std::make_shared<AudioClip>(std::move(name), static_cast<int>(frames), channels, rate);
    const uint8_t* p = data;
    // The clip holds frames times channels floats, so the read position advances by whole frames
    // and stays within the data chunk.
    for (float& f : clip->_data) {
        f = DecodeSample(p, bits, isFloat);
        // Infinities are silenced too, including a 64-bit value too large for a float. Integer
        // formats cannot produce either.
        if (!std::isfinite(f)) f = 0;  // a NaN would poison every mix it reaches
        p += bytesPerSample;
    }
    return clip;
}

}  // namespace engine
