#pragma once
#include <optional>
#include <string>
#include <utility>

namespace video {

// What a finished reaction recording hands to the session: a plain value, copied on assignment.
struct ReactionRecordInfo {
    std::optional<std::string> recordingPath;  // full path of the video; none until one was made
    bool hasReaction = false;                   // a selfie reaction was added to the video
    int clipCount = 0;                          // reaction clips recorded
    std::string lastViewVisited;                // the view the player saw before recording

    ReactionRecordInfo() = default;
    ReactionRecordInfo(std::string path, bool hasReaction, int clipCount, std::string lastViewVisited)
        : recordingPath(std::move(path)),
          hasReaction(hasReaction),
          clipCount(clipCount),
          lastViewVisited(std::move(lastViewVisited)) {}

    friend bool operator==(const ReactionRecordInfo&, const ReactionRecordInfo&) = default;
};

}  // namespace video
