#pragma once

namespace video {

// Tunables of the reaction recorder.
struct ReactionRecordConfig {
    float ReactionRecordingDuration = 2;  // seconds of selfie clip (the record button's duration)
    float CompositeVideoDuration = 5;     // seconds of composite recorded
    int BoomerangPlaybackSpeed = 2;       // selfie frames dropped between two kept ones
    int BackgroundVideoWidth = 720;       // composite width in pixels
    int CompositeVideoFPS = 30;
    int VideoBitRate = 1500000;
};

}  // namespace video
