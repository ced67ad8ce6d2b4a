#pragma once
#include <span>

#include "engine/core/Component.h"

namespace engine {

// The ear of the scene. Its statics act on the current engine's audio output: the master
// volume and the pause of all audio (sources marked IgnoreListenerPause/Volume excepted).
class AudioListener : public Component {
public:
    // Master volume in [0, 1].
    static float Volume();
    static void SetVolume(float volume);
    // While paused, sources keep their place and play on when the pause ends.
    static bool Pause();
    static void SetPause(bool paused);
    // The newest `samples.size()` frames of one channel of the mixed output.
    static void GetOutputData(std::span<float> samples, int channel);
};

}  // namespace engine
