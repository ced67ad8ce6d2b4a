#pragma once

namespace video {

// Tunables of the hold-to-record panel.
struct ManualRecordConfig {
    float MinimumRecordDuration = 1;  // seconds: the shortest clip
    float TotalRecordDuration = 7;    // seconds: all clips together
    int RecordedVideoWidth = 720;
    int RecordedVideoFPS = 30;  // of the clips and of the joined video
    int VideoBitRate = 1500000;
};

}  // namespace video
