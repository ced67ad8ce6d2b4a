#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AudioTraceAction { Play, PlayDelayed, PlayOneShot, Stop, Pause, UnPause };

std::string_view AudioTraceActionName(AudioTraceAction action);

struct AudioTraceEntry {
    std::string source;  // the source's scene object name
    AudioTraceAction action = AudioTraceAction::Play;
    std::string clip;  // the clip played (the one-shot clip for PlayOneShot), or empty
    long long frame = 0;

    friend bool operator==(const AudioTraceEntry&, const AudioTraceEntry&) = default;
};

// Every play/stop/pause call on the current engine's audio sources, in call order, so tests and
// the host simulator can see what would have sounded. Keeps the newest entries only.
class AudioTrace {
public:
    static constexpr size_t MaxEntries = 10'000;

    static AudioTrace& Instance();

    const std::vector<AudioTraceEntry>& Entries() const { return _entries; }
    // The entries of one source, by object name.
    std::vector<AudioTraceEntry> For(std::string_view source) const;
    void Clear() { _entries.clear(); }
    void Add(AudioTraceEntry entry);

private:
    std::vector<AudioTraceEntry> _entries;
};

}  // namespace engine
