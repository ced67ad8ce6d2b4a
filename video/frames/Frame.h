#pragma once
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <span>
#include <vector>

namespace video {

// A kept frame: 8-bit RGBA pixels in the producer's row order and a timestamp in nanoseconds.
// The pixels are shared, not copied, when a frame is copied (a boomerang of a recording holds
// the recording's buffers, not copies of them).
struct Frame {
    std::shared_ptr<const std::vector<uint8_t>> pixels;
    int64_t timestamp = 0;

    std::span<const uint8_t> Pixels() const {
        return pixels ? std::span<const uint8_t>(*pixels) : std::span<const uint8_t>();
    }
};

// A frame as a sequence hands it out: the pixels may be the producer's own buffer, valid only
// until the sequence moves on.
struct FrameView {
    std::span<const uint8_t> pixels;
    int64_t timestamp = 0;
};

// One pass over a frame sequence. There is no reset: enumerate the sequence again instead.
// Destroying an enumerator part-way closes whatever it holds open.
class IFrameEnumerator {
public:
    virtual ~IFrameEnumerator() = default;
    // Advances to the next frame; false at the end (and on every later call).
    virtual bool MoveNext() = 0;
    // The frame reached by the last successful MoveNext.
    virtual const FrameView& Current() const = 0;
};

// A lazy sequence of frames: it does its work only while it is enumerated, and each enumeration
// starts afresh with the same arguments. Copies share the arguments.
class FrameSequence {
public:
    using Factory = std::function<std::unique_ptr<IFrameEnumerator>()>;

    FrameSequence() = default;
    explicit FrameSequence(Factory factory) : _factory(std::move(factory)) {}

    // The frames of a list, read live: frames added before an enumeration reaches them are seen.
    static FrameSequence Of(std::shared_ptr<const std::vector<Frame>> frames);

    // A new enumeration; an empty sequence (no factory) yields nothing.
    std::unique_ptr<IFrameEnumerator> GetEnumerator() const;

    class iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = FrameView;
        using difference_type = std::ptrdiff_t;
        using pointer = const FrameView*;
        using reference = const FrameView&;
        iterator() = default;
        explicit iterator(std::shared_ptr<IFrameEnumerator> e) : _e(std::move(e)) {
            if (_e && !_e->MoveNext()) _e.reset();
        }
        reference operator*() const { return _e->Current(); }
        pointer operator->() const { return &_e->Current(); }
        iterator& operator++() {
            if (!_e->MoveNext()) _e.reset();
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(const iterator& o) const { return _e == o._e; }

    private:
        std::shared_ptr<IFrameEnumerator> _e;
    };
    iterator begin() const { return iterator(GetEnumerator()); }
    iterator end() const { return {}; }

private:
    Factory _factory;
};

}  // namespace video
