#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/media/IClock.h"

namespace video {

// Turns running weighted votes (record or not, one per criterion) into cuts: the time spans of a
// recording during which the mean vote was in favour. A positive mean opens a cut, a negative one
// closes it, a mean of exactly 0 changes nothing. Times are the clock's, in seconds.
class VideoDirector {
public:
    struct Cut {
        float start = 0;     // seconds
        float duration = 0;  // seconds
        friend bool operator==(const Cut&, const Cut&) = default;
    };

    // With `action` a cut is open from time 0.
    VideoDirector(std::shared_ptr<engine::IClock> clock, bool action);

    // Records the criterion's vote (+weight for record, -weight otherwise), then opens or closes
    // a cut by the sign of the mean of all votes.
    void Update(const std::string& key, bool record, float weight);
    // The closed cuts in order, plus the open one up to now (which stays open).
    std::vector<Cut> GetCuts();
    bool IsCutOpen() const { return currentCutStart >= 0; }

private:
    float Now();

    std::shared_ptr<engine::IClock> clock;
    std::map<std::string, float> criteria;
    std::vector<Cut> cuts;
    float currentCutStart = -1;
};

}  // namespace video
