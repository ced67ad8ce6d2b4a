/*
 * Simulates microphones by writing samples into audio clips as engine time passes. State() fetches
 * the current engine's MicrophoneState and, on first use, hooks its Advance into the Render phase.
 * The public methods turn a device name into a listed device through Resolve and then edit that
 * state. Start creates a recording, InjectSamples queues sound for a device, and Advance moves
 * queued samples into the clip on later frames, so nothing is written at the moment of the call.
 */
#include "engine/audio/Microphone.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
struct Recording {
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool recording = false;
    int position = 0;
    // Fraction of a sample owed from earlier frames, carried over so rates that don't divide
    // evenly by the frame rate don't drift.
    double debt = 0;
};

// Per-engine microphone state; recording advances in the Render phase, beside the mixer.
struct MicrophoneState {
    Engine* engine = nullptr;
    int hook = 0;
    std::vector<std::string> devices{Microphone::DefaultDevice};
    std::map<std::string, Recording, std::less<>> recordings;
    std::map<std::string, std::deque<float>, std::less<>> heard;

    ~MicrophoneState() {
        // The hook's lambda holds a raw pointer to this state, so it must be gone before the state
        // is.
        if (engine && hook) engine->RemovePhaseHook(hook);
    }

    void Advance() {
        double dt = engine->UnscaledDeltaTime();
        for (auto& [device, r] : recordings) {
            if (!r.recording) continue;
            AudioClip& clip = *r.clip;
            r.debt += dt * clip.Frequency();
            // The small tolerance absorbs rounding: 3000 Hz over 1/30 s may come out as 99.9999999
            // and must still give 100 samples. The floor can then exceed the debt slightly, hence
            // the clamp at zero below.
            long long n = static_cast<long long>(std::floor(r.debt + 1e-6));
            if (n <= 0) continue;
            r.debt = std::max(0.0, r.debt - static_cast<double>(n));
            // A one-off recording may fill only what is left of the clip; a looping one may run
            // past the end, where SetData wraps.
            long long room = r.loop ? clip.Samples() : clip.Samples() - r.position;
            long long write = std::min<long long>(n, room);
            // Starts as silence, so whatever the queue can't supply stays zero. Injected samples
            // that don't fit this frame wait for the next.
            std::vector<float> block(static_cast<size_t>(write), 0.0f);
            auto& queue = heard[device];
            for (float& f : block) {
                if (queue.empty()) break;
                f = queue.front();
                queue.pop_front();
            }
            if (write > 0) clip.SetData(block, r.position);
            if (r.loop) {
                r.position = static_cast<int>((r.position + n) % clip.Samples());
            } else {
                r.position += static_cast<int>(write);
                if (r.position >= clip.Samples()) r.recording = false;
            }
        }
    }
};

MicrophoneState& State() {
    Engine& e = Engine::Current();
    auto& s = e.GetRegistry().Get<MicrophoneState>();
    // A null engine marks a state not yet set up, so the hook is added once per engine.
    if (!s.engine) {
        s.engine = &e;
        MicrophoneState* self = &s;
        s.hook = e.AddPhaseHook(FramePhase::Render, [self] { self->Advance(); });
    }
    return s;
}

// The device a name stands for, or empty when there is none.
std::string Resolve(const MicrophoneState& s, std::string_view name) {
    if (name.empty()) return s.devices.empty() ? std::string() : s.devices.front();
    for (const auto& d : s.devices)
        if (d == name) return d;
    return {};
}
}  // namespace

std::vector<std::string> Microphone::Devices() {
    return State().devices;
}

void Microphone::SetDevices(std::vector<std::string> devices) {
    auto& s = State();
    s.devices = std::move(devices);
    // Recordings on devices no longer listed are dropped; their clips live on with whoever holds
    // them.
    std::erase_if(s.recordings, [&](const auto& r) { return Resolve(s, r.first).empty(); });
}

std::shared_ptr<AudioClip> Microphone::Start(std::string_view deviceName, bool loop, int lengthSec,
                                             int frequency) {
    auto& s = State();
    std::string device = Resolve(s, deviceName);
    if (device.empty()) {
        Debug::LogError("Starting microphone failed: no device named '" + std::string(deviceName) + "'");
        return nullptr;
    }
    if (lengthSec <= 0 || lengthSec > 3600) {
        Debug::LogError("Length of the microphone recording must be between 1 and 3600 seconds");
        return nullptr;
    }
    if (frequency <= 0 || frequency > 192000) {
        Debug::LogError("Frequency of the microphone recording must be between 1 and 192000");
        return nullptr;
    }
    // The limits above keep the product within an int: 3600 x 192000 is 691,200,000.
    auto clip = AudioClip::Create(device, lengthSec * frequency, 1, frequency);
    if (!clip) return nullptr;
    Recording r;
    r.clip = clip;
    r.loop = loop;
    r.recording = true;
    // Replaces an earlier recording on this device, which restarts at position 0 and leaves the
    // old clip as it was. Samples already queued for the device are kept.
    s.recordings[device] = std::move(r);
    return clip;
}

void Microphone::End(std::string_view deviceName) {
    auto& s = State();
    auto it = s.recordings.find(Resolve(s, deviceName));
    // The entry stays, so GetPosition still reports where the recording stopped.
    if (it != s.recordings.end()) it->second.recording = false;
}

bool Microphone::IsRecording(std::string_view deviceName) {
    auto& s = State();
    auto it = s.recordings.find(Resolve(s, deviceName));
    return it != s.recordings.end() && it->second.recording;
}

int Microphone::GetPosition(std::string_view deviceName) {
    auto& s = State();
    auto it = s.recordings.find(Resolve(s, deviceName));
    return it == s.recordings.end() ? 0 : it->second.position;
}

void Microphone::GetDeviceCaps(std::string_view, int& minFreq, int& maxFreq) {
    minFreq = 0;
    maxFreq = 0;
}

void Microphone::InjectSamples(std::string_view deviceName, std::span<const float> samples) {
    auto& s = State();
    std::string device = Resolve(s, deviceName);
    if (device.empty()) {
        Debug::LogError("No microphone named '" + std::string(deviceName) + "'");
        return;
    }
    auto& queue = s.heard[device];
    queue.insert(queue.end(), samples.begin(), samples.end());
}

}  // namespace engine
