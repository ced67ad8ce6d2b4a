#pragma once
#include <optional>
#include <string>
#include <utility>

namespace video {

// What a finished manual recording hands to the session: the joined file and how many clips went
// into it. A plain value; the game data manager holds a default one until a recording is composed.
struct ManualRecordInfo {
    std::optional<std::string> recordingPath;  // full path of the joined video; none until one was made
    int clipCount = 0;

    ManualRecordInfo() = default;
    ManualRecordInfo(std::string path, int clipCount) : recordingPath(std::move(path)), clipCount(clipCount) {}

    friend bool operator==(const ManualRecordInfo&, const ManualRecordInfo&) = default;
};

}  // namespace video
