#pragma once

namespace video {

// Tunables of the background game recorder and its highlight.
struct AutomaticRecordConfig {
    float FinalVideoDuration = 7;  // seconds of highlight
    int RecordedVideoWidth = 720;
    int RecordedVideoFPS = 30;
    int VideoBitRate = 1500000;  // of the game recording and of the highlight
};

}  // namespace video
