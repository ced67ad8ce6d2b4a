/*
 * Forwards each static call to the current engine's AudioOutput. The master volume and pause flag
 * live there, so no listener object is consulted and none has to exist in the scene.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioOutput.h"

namespace engine {

float AudioListener::Volume() {
    return AudioOutput::Instance().MasterVolume();
}
void AudioListener::SetVolume(float volume) {
    AudioOutput::Instance().SetMasterVolume(volume);
}
bool AudioListener::Pause() {
    return AudioOutput::Instance().Paused();
}
void AudioListener::SetPause(bool paused) {
    AudioOutput::Instance().SetPaused(paused);
}
void AudioListener::GetOutputData(std::span<float> samples, int channel) {
    AudioOutput::Instance().GetOutputData(samples, channel);
}

}  // namespace engine
