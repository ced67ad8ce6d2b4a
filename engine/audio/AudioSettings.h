#pragma once

namespace engine {

// Speaker layouts of the output, numbered as the engine numbers them.
enum class AudioSpeakerMode {
    Mono = 1,
    Stereo = 2,
    Quad = 3,
    Surround = 4,
    Mode5point1 = 5,
    Mode7point1 = 6,
    Prologic = 7
};

// The output format of the current engine's mixer (48000 Hz stereo unless changed).
struct AudioSettings {
    static int OutputSampleRate();
    static AudioSpeakerMode SpeakerMode();
    // Changing the format drops the mixed samples not read yet.
    static void SetOutputSampleRate(int rate);
    static void SetSpeakerMode(AudioSpeakerMode mode);
    // Seconds of audio mixed so far.
    static double DspTime();
    static int Channels(AudioSpeakerMode mode);
};

}  // namespace engine
