/*
 * Describes a video by its path and by the frame count, rate and size given at construction,
 * deriving the length from these without opening the file.
 */
#pragma once
#include <string>

#include "engine/core/Object.h"

namespace engine {

// A video asset: where it came from (the player decodes the file at OriginalPath) and its
// stream's shape.
class VideoClip : public Object {
public:
    VideoClip(std::string originalPath, unsigned long long frameCount, double frameRate, int width,
              int height)
        : _originalPath(std::move(originalPath)),
          _frameCount(frameCount),
          _frameRate(frameRate),
          _width(width),
          _height(height) {}
    VideoClip(const VideoClip&) = default;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& OriginalPath() const { return _originalPath; }
    unsigned long long FrameCount() const { return _frameCount; }
    double FrameRate() const { return _frameRate; }
    // In seconds: 300 frames at a rate of 25 give 12. A rate of zero or less gives 0 instead of a
    // division by it.
    double Length() const { return _frameRate > 0 ? static_cast<double>(_frameCount) / _frameRate : 0.0; }
    int Width() const { return _width; }
    int Height() const { return _height; }

private:
    // The constructor leaves this empty; only SetName fills it.
    std::string _name;
    std::string _originalPath;
    unsigned long long _frameCount;
    double _frameRate;
    int _width;
    int _height;
};

}  // namespace engine
