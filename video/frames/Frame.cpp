/*
 * Supplies the enumerators behind FrameSequence. A sequence stores only a factory, and each call
 * to GetEnumerator runs it to get a pass with its own position.
 */
#include "video/frames/Frame.h"

namespace video {

namespace {

class EmptyEnumerator final : public IFrameEnumerator {
public:
    bool MoveNext() override { return false; }
    const FrameView& Current() const override { return _none; }

private:
    FrameView _none;
};

// Reads the list by index, so frames appended during the enumeration are reached.
class ListEnumerator final : public IFrameEnumerator {
public:
    explicit ListEnumerator(std::shared_ptr<const std::vector<Frame>> frames) : _frames(std::move(frames)) {}
    bool MoveNext() override {
        if (!_frames || _next >= _frames->size()) return false;
        const Frame& f = (*_frames)[_next++];
        // The view points at the shared pixel buffer, not at the list's storage, so it survives
        // the list reallocating as it grows.
        _current = {f.Pixels(), f.timestamp};
        return true;
    }
    const FrameView& Current() const override { return _current; }

private:
    std::shared_ptr<const std::vector<Frame>> _frames;
    size_t _next = 0;
    FrameView _current;
};

}  // namespace

FrameSequence FrameSequence::Of(std::shared_ptr<const std::vector<Frame>> frames) {
    return FrameSequence([frames] { return std::make_unique<ListEnumerator>(frames); });
}

std::unique_ptr<IFrameEnumerator> FrameSequence::GetEnumerator() const {
    std::unique_ptr<IFrameEnumerator> e;
    if (_factory) e = _factory();
    // Also covers a factory that returns null, so callers can use the result without a check.
    if (!e) e = std::make_unique<EmptyEnumerator>();
    return e;
}

}  // namespace video
