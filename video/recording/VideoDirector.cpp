/*
 * Keeps the newest vote per key, averages them again on each update, and tracks the open cut by
 * its start time, where a negative value means none is open.
 */
#include "video/recording/VideoDirector.h"

namespace video {

VideoDirector::VideoDirector(std::shared_ptr<engine::IClock> clock, bool action) : clock(std::move(clock)) {
    if (action) currentCutStart = 0;
}

float VideoDirector::Now() {
    if (!clock) return 0;
    return static_cast<float>(clock->Timestamp()) / 1e9f;
}

// Example: a first key votes to record at weight 1, so the mean is 1 and a cut opens; a second
// votes against at 3, and (1 - 3) / 2 = -1 closes it.
void VideoDirector::Update(const std::string& key, bool record, float weight) {
    criteria[key] = record ? weight : -weight;
    float sum = 0;
    for (const auto& [k, w] : criteria) sum += w;
    const float mean = sum / static_cast<float>(criteria.size());
    if (mean > 0 && currentCutStart < 0) {
        currentCutStart = Now();
    } else if (mean < 0 && currentCutStart >= 0) {
        const float now = Now();
        cuts.push_back({currentCutStart, now - currentCutStart});
        currentCutStart = -1;
    }
}

std::vector<VideoDirector::Cut> VideoDirector::GetCuts() {
    std::vector<Cut> out = cuts;
    if (currentCutStart >= 0) out.push_back({currentCutStart, Now() - currentCutStart});
    return out;
}

}  // namespace video
