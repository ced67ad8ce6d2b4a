#pragma once
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector2Int.h"

namespace engine {

namespace detail {
struct DecoderCore;
}

// Decodes the video of a local MP4 (or MOV) file into 8-bit RGBA pixel buffers in the engine's
// bottom-up row order. A file that cannot be opened is logged as an error; the reader then has
// size 0 x 0, duration 0, frame rate 30, and its windows are empty.
//
// One owner at a time, on any thread. Windows share the reader's demuxer: enumerate one at a
// time (starting a window again seeks anew).
class MP4FrameReader {
public:
    // A plain path or a file:// URI.
    explicit MP4FrameReader(const std::string& path);
    ~MP4FrameReader();
    MP4FrameReader(const MP4FrameReader&) = delete;
    MP4FrameReader& operator=(const MP4FrameReader&) = delete;

    bool IsOpen() const;
    Vector2Int FrameSize() const;
    // The average frame rate, else the nominal one, else 30; never 0.
    float FrameRate() const;
    // Seconds.
    double Duration() const;
    // Closes the file; later windows are empty.
    void Dispose();

    // One decoded frame: `pixels` is the reader's single buffer, overwritten by the next frame.
    struct Frame {
        const std::vector<uint8_t>* pixels = nullptr;
        int64_t timestamp = 0;  // nanoseconds from the file's start
    };

    // The frames with start <= t < start + duration in presentation order (a negative duration
    // reads to the end), keeping one frame in every frameSkip + 1. Lazy: decoding happens as it
    // is enumerated.
    class Window {
    public:
        Window(std::shared_ptr<detail::DecoderCore> core, double start, double duration, int frameSkip);

        // Decodes the next frame of the window; false at its end.
        bool MoveNext();
        const Frame& Current() const { return _current; }
        const std::vector<uint8_t>& Pixels() const;
        int64_t Timestamp() const { return _current.timestamp; }

        class iterator {
        public:
            using iterator_category = std::input_iterator_tag;
            using value_type = Frame;
            using difference_type = std::ptrdiff_t;
            using pointer = const Frame*;
            using reference = const Frame&;
            iterator() = default;
            explicit iterator(Window* w) : _w(w) {}
            reference operator*() const { return _w->Current(); }
            pointer operator->() const { return &_w->Current(); }
            iterator& operator++() {
                if (!_w->MoveNext()) _w = nullptr;
                return *this;
            }
            void operator++(int) { ++*this; }
            bool operator==(const iterator& o) const { return _w == o._w; }

        private:
            Window* _w = nullptr;
        };
        // Starts the enumeration (seeking to the key frame before the start).
        iterator begin();
        iterator end() { return {}; }

    private:
        std::shared_ptr<detail::DecoderCore> _core;
        double _start;
        double _duration;
        int _frameSkip;
        bool _started = false;
        bool _ended = false;
        long long _inWindow = 0;
        long long _generation = 0;
        Frame _current;
    };

    Window ReadFrames(double startTime = 0, double duration = -1, int frameSkip = 0);

private:
    std::shared_ptr<detail::DecoderCore> _core;
};

}  // namespace engine
