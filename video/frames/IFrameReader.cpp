/*
 * Lets the frame tools read MP4 video through their own reader interface. Read opens a window on
 * the shared engine reader and wraps it in an enumerator, which pulls one decoded frame per
 * MoveNext. Source and enumerators share ownership of the reader, so an enumerator may outlive its
 * source.
 */
#include "video/frames/IFrameReader.h"

#include "engine/media/MP4FrameReader.h"

namespace video {

namespace {

class MP4WindowEnumerator final : public IFrameEnumerator {
public:
    MP4WindowEnumerator(std::shared_ptr<engine::MP4FrameReader> reader, engine::MP4FrameReader::Window window)
        : _reader(std::move(reader)), _window(std::move(window)) {}
    bool MoveNext() override {
        if (_ended || !_window.MoveNext()) {
            // Latched, so a finished window is not advanced again by a later call.
            _ended = true;
            return false;
        }
        // The span does not own the pixels, so a caller that keeps a frame must copy it.
        _current = {std::span<const uint8_t>(_window.Pixels()), _window.Timestamp()};
        return true;
    }
    const FrameView& Current() const override { return _current; }

private:
    std::shared_ptr<engine::MP4FrameReader> _reader;  // keeps the decoder open while enumerating
    engine::MP4FrameReader::Window _window;
    FrameView _current;
    bool _ended = false;
};

class MP4Source final : public IFrameReader {
public:
    explicit MP4Source(std::shared_ptr<engine::MP4FrameReader> reader) : _reader(std::move(reader)) {}
    float FrameRate() const override { return _reader ? _reader->FrameRate() : 0.0f; }
    std::unique_ptr<IFrameEnumerator> Read(double startTime, double duration, int frameSkip) override {
        // Without a reader there is no enumerator, so callers check for null.
        if (!_reader) return nullptr;
        return std::make_unique<MP4WindowEnumerator>(_reader, _reader->ReadFrames(startTime, duration, frameSkip));
    }

private:
    std::shared_ptr<engine::MP4FrameReader> _reader;
};

}  // namespace

std::shared_ptr<IFrameReader> IFrameReader::FromMP4(std::shared_ptr<engine::MP4FrameReader> reader) {
    return std::make_shared<MP4Source>(std::move(reader));
}

}  // namespace video
