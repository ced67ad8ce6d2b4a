/*
 * Builds reversed, looped and back-and-forth sequences from plain reads of one stretch. The public
 * functions only capture their arguments; the reader is first touched when an enumerator is
 * stepped. Each enumerator closes one read before it opens the next, since they share the reader's
 * position. Joined parts are shifted by the last timestamp handed out plus one TimeStep.
 */
#include "video/frames/FrameReaderExtensions.h"

#include <vector>

#include "engine/core/Log.h"

namespace video {

namespace {

std::unique_ptr<IFrameEnumerator> ReadStretch(IFrameReader& reader, float start, float duration) {
    return reader.Read(start, duration, 0);
}

// Reads and copies the whole stretch on its first step, then hands the pictures out last first
// with the timestamps first first.
class ReverseEnumerator final : public IFrameEnumerator {
public:
    ReverseEnumerator(std::shared_ptr<IFrameReader> reader, float start, float duration)
        : _reader(std::move(reader)), _start(start), _duration(duration) {}
    bool MoveNext() override {
        if (!_loaded) Load();
        if (_next >= _pictures.size()) return false;
        const size_t n = _pictures.size();
        // Pictures A, B, C stamped 0, 10, 20 come out as C at 0, B at 10 and A at 20. The span
        // stays valid while the enumerator lives, as the copies are not changed after loading.
        _current = {std::span<const uint8_t>(_pictures[n - 1 - _next]), _timestamps[_next]};
        ++_next;
        return true;
    }
    const FrameView& Current() const override { return _current; }

private:
    void Load() {
        // Set before reading, so a missing reader or a failed read is not tried again and the
        // sequence simply ends.
        _loaded = true;
        if (!_reader) return;
        std::unique_ptr<IFrameEnumerator> frames = ReadStretch(*_reader, _start, _duration);
        if (!frames) return;
        while (frames->MoveNext()) {
            const FrameView& f = frames->Current();
            // A copy is needed because the view may expire at the next step. The cost grows with
            // the stretch: 30 frames of 1280x720 take about 110 MB.
            _pictures.emplace_back(f.pixels.begin(), f.pixels.end());
            _timestamps.push_back(f.timestamp);
        }
    }

    std::shared_ptr<IFrameReader> _reader;
    float _start, _duration;
    bool _loaded = false;
    std::vector<std::vector<uint8_t>> _pictures;
    std::vector<int64_t> _timestamps;
    size_t _next = 0;
    FrameView _current;
};

// Opens the passes one after another. A single MoveNext may finish one pass, open the next and
// return its first frame, so the caller sees no gap.
class LoopEnumerator final : public IFrameEnumerator {
public:
    LoopEnumerator(std::shared_ptr<IFrameReader> reader, int64_t loops, float start, float duration)
        : _reader(std::move(reader)), _loops(loops), _start(start), _duration(duration) {}
    bool MoveNext() override {
        while (!_done) {
            if (!_pass) {
                if (_passIndex >= _loops || !_reader) break;
                _pass = ReadStretch(*_reader, _start, _duration);
                _frameTime = 0;
                _passYielded = false;
                if (!_pass) break;
            }
            if (_pass->MoveNext()) {
                const FrameView& f = _pass->Current();
                // Holds the shifted time, so the offset worked out from it already includes all
                // earlier passes.
                _frameTime = f.timestamp + _loopOffset;
                _current = {f.pixels, _frameTime};
                _passYielded = true;
                return true;
            }
            _pass.reset();
            // Every pass reads the same stretch: after an empty one the rest are empty too.
            if (!_passYielded) break;
            ++_passIndex;
            // At 100 frames per second the step is 10 ms. A stretch stamped 0, 10, 20 ms gives an
            // offset of 30, so the second pass runs 30, 40, 50 and the third starts at 60.
            _loopOffset = _frameTime + FrameReaderExtensions::TimeStep(*_reader);
        }
        // Latches the end, so later calls return false without opening the reader again.
        _done = true;
        _pass.reset();
        return false;
    }
    const FrameView& Current() const override { return _current; }

private:
    std::shared_ptr<IFrameReader> _reader;
    int64_t _loops;
    float _start, _duration;
    int64_t _passIndex = 0;
    int64_t _loopOffset = 0;
    int64_t _frameTime = 0;
    bool _passYielded = false;
    bool _done = false;
    std::unique_ptr<IFrameEnumerator> _pass;
    FrameView _current;
};

// Steps through its phases in order, falling from one to the next within a single call. The call
// that runs out of forward frames thus returns the first backward one, after the whole stretch has
// been read again and copied.
class BoomerangEnumerator final : public IFrameEnumerator {
public:
    BoomerangEnumerator(std::shared_ptr<IFrameReader> reader, float start, float duration)
        : _reader(std::move(reader)), _start(start), _duration(duration) {}
    bool MoveNext() override {
        if (!_reader) return false;
        if (_phase == Phase::Start) {
            _forward = ReadStretch(*_reader, _start, _duration);
            _phase = Phase::Forward;
        }
        if (_phase == Phase::Forward) {
            if (_forward && _forward->MoveNext()) {
                _current = _forward->Current();
                _frameTime = _current.timestamp;
                _any = true;
                return true;
            }
            // Closes the forward read before the reverse one uses the same reader.
            _forward.reset();
            // An empty forward half ends the sequence here, without a second read.
            if (!_any) {
                _phase = Phase::Done;
                return false;
            }
            // Forward stamps 0, 10, 20 ms with a 10 ms step make this 30, so the backward half
            // runs 30, 40, 50. The pictures go A, B, C, C, B, A: the turning one is shown twice.
            _frameTime += FrameReaderExtensions::TimeStep(*_reader);
            _backward = std::make_unique<ReverseEnumerator>(_reader, _start, _duration);
            _phase = Phase::Backward;
        }
        if (_phase == Phase::Backward) {
            if (_backward->MoveNext()) {
                const FrameView& f = _backward->Current();
                _current = {f.pixels, f.timestamp + _frameTime};
                return true;
            }
            _backward.reset();
            _phase = Phase::Done;
        }
        return false;
    }
    const FrameView& Current() const override { return _current; }

private:
    enum class Phase { Start, Forward, Backward, Done };
    std::shared_ptr<IFrameReader> _reader;
    float _start, _duration;
    Phase _phase = Phase::Start;
    bool _any = false;
    int64_t _frameTime = 0;
    std::unique_ptr<IFrameEnumerator> _forward;
    std::unique_ptr<ReverseEnumerator> _backward;
    FrameView _current;
};

}  // namespace

int64_t FrameReaderExtensions::TimeStep(const IFrameReader& reader) {
    const double rate = reader.FrameRate();
    // Written as a negation so that NaN is caught too.
    if (!(rate > 0)) {
        engine::Debug::LogError("FrameReaderExtensions: the reader's frame rate is not positive");
        return 0;
    }
    // The fraction is cut off: 60 frames per second give 16,666,666 ns.
    return static_cast<int64_t>(1e9 / rate);
}

FrameSequence FrameReaderExtensions::ReverseRead(std::shared_ptr<IFrameReader> reader, float startTime, float duration) {
    // The capture by value shares ownership of the reader, keeping it alive as long as the
    // sequence or a copy of it exists.
    return FrameSequence([=] { return std::make_unique<ReverseEnumerator>(reader, startTime, duration); });
}

FrameSequence FrameReaderExtensions::LoopRead(std::shared_ptr<IFrameReader> reader, int64_t loops, float startTime,
                                              float duration) {
    return FrameSequence([=] { return std::make_unique<LoopEnumerator>(reader, loops, startTime, duration); });
}

FrameSequence FrameReaderExtensions::BoomerangRead(std::shared_ptr<IFrameReader> reader, float startTime,
                                                   float duration) {
    return FrameSequence([=] { return std::make_unique<BoomerangEnumerator>(reader, startTime, duration); });
}

}  // namespace video
