/*
 * Keeps a bounded log of audio source calls for the current engine, which Add appends to and which
 * is read back whole or by source name.
 */
#include "engine/audio/AudioTrace.h"

#include "engine/core/Engine.h"

namespace engine {

std::string_view AudioTraceActionName(AudioTraceAction action) {
    switch (action) {
        case AudioTraceAction::Play:
            return "Play";
        case AudioTraceAction::PlayDelayed:
            return "PlayDelayed";
        case AudioTraceAction::PlayOneShot:
            return "PlayOneShot";
        case AudioTraceAction::Stop:
            return "Stop";
        case AudioTraceAction::Pause:
            return "Pause";
        case AudioTraceAction::UnPause:
            return "UnPause";
    }
    // Reached by a value outside the enumerators; leaving out a default case lets compilers warn
    // about an unhandled one.
    return "Unknown";
}

AudioTrace& AudioTrace::Instance() {
    return Engine::Current().GetRegistry().Get<AudioTrace>();
}

std::vector<AudioTraceEntry> AudioTrace::For(std::string_view source) const {
    std::vector<AudioTraceEntry> out;
    for (const auto& e : _entries)
        if (e.source == source) out.push_back(e);
    return out;
}

void AudioTrace::Add(AudioTraceEntry entry) {
    // At 10,000 entries the oldest 1,000 go in one block, so the shift of the rest happens once
    // per 1,000 adds.
    if (_entries.size() >= MaxEntries) _entries.erase(_entries.begin(), _entries.begin() + MaxEntries / 10);
    _entries.push_back(std::move(entry));
}

}  // namespace engine
