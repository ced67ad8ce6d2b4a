/*
 * Replaces content keys with loaded assets and answers lookups in the result. Resolve has to run
 * before the asset fields are read, unless other code fills them directly; a failed key is
 * reported in its return value, but whatever did resolve stays usable.
 */
#include "runner/data/DashvaleGameplayData.h"

#include "engine/core/Log.h"

namespace runner {

namespace {

// An empty key means that nothing was asked for: `out` becomes null and the result is still true.
// A missing lookup function counts as a failed key.
template <class T>
bool ResolveOne(const std::string& key, const std::function<std::shared_ptr<T>(const std::string&)>& lookup,
                std::shared_ptr<T>& out, const char* what) {
    out = nullptr;
    if (key.empty()) return true;
    if (lookup) out = lookup(key);
    if (!out) engine::Debug::LogError("DashvaleGameplayData: no " + std::string(what) + " \"" + key + "\"");
    return out != nullptr;
}

// Failed keys leave no gap, so an asset's index can differ from its key's: if the second of three
// keys fails, the third asset lands at index 1. An empty key also makes the list fail, though
// ResolveOne accepts it.
template <class T>
bool ResolveList(const std::vector<std::string>& keys,
                 const std::function<std::shared_ptr<T>(const std::string&)>& lookup,
                 std::vector<std::shared_ptr<T>>& out, const char* what) {
    out.clear();
    bool ok = true;
    for (const std::string& key : keys) {
        std::shared_ptr<T> asset;
        if (ResolveOne(key, lookup, asset, what) && asset)
            out.push_back(std::move(asset));
        else
            ok = false;
    }
    return ok;
}

}  // namespace

bool DashvaleGameplayData::Resolve(const Lookups& lookups) {
    bool ok = ResolveOne(_emptyKey, lookups.segment, EmptyTrackSegment, "segment data");
    // The `&=` operator does not short-circuit, so every list is still filled and every failure
    // logged after an earlier one has failed.
    ok &= ResolveOne(_tutorialKey, lookups.segment, TutorialTrackSegment, "segment data");
    ok &= ResolveList(_obstaclesKeys, lookups.segment, ObstaclesTrackSegments, "segment data");
    ok &= ResolveList(_coinsKeys, lookups.segment, CoinsTrackSegments, "segment data");
    ok &= ResolveList(_movingKeys, lookups.segment, MovingObstaclesTrackSegments, "segment data");
    ok &= ResolveList(_speedLanesKeys, lookups.segment, SpeedLanesTrackSegments, "segment data");
    ok &= ResolveList(_combosKeys, lookups.segment, CombosTrackSegments, "segment data");
    ok &= ResolveList(_easyCombosKeys, lookups.segment, EasyCombosTrackSegments, "segment data");
    ok &= ResolveList(_powerupsKeys, lookups.segment, PowerupsTrackSegments, "segment data");
    ok &= ResolveList(_powerupsDataKeys, lookups.powerup, PowerupsData, "power-up data");
    ok &= ResolveOne(_celebrationKey, lookups.clip, CelebrationMusic, "clip");
    return ok;
}

// The pointer is borrowed from PowerupsData; another Resolve clears that list and can leave it
// dangling.
DashvaleDataSpendable* DashvaleGameplayData::GetPowerupData(DashvaleDataSpendable::Type type) const {
    for (const auto& p : PowerupsData)
        if (p && p->PowerupType == type) return p.get();
    return nullptr;
}

// Points into TrackObjects, so it is valid only while that list is unchanged. A theme listed with
// no templates gives a pointer to an empty list, not null.
const std::vector<std::string>* DashvaleGameplayData::GetTrackObjects(DashvaleEnvironmentData::Theme theme) const {
    for (const ThemeTrackObjects& t : TrackObjects)
        if (t.Theme == theme) return &t.Templates;
    return nullptr;
}

}  // namespace runner
