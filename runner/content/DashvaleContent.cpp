/*
 * Loads the records served under one label in stages, as a routine that yields a frame whenever it
 * has to wait. It first fetches the locations, then starts a load for each location of a known
 * type, and after all of them finish it keeps the ones that succeeded. The gameplay record is
 * resolved last, because it looks up segments and power-ups by key. Whichever way the routine
 * ends, it sets done, so a waiter has to look at error as well.
 */
#include "runner/content/DashvaleContent.h"

#include <vector>

#include "engine/content/ContentSystem.h"
#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"
#include "runner/data/DashvaleEnvironmentData.h"
#include "runner/data/DashvaleGameplayData.h"
#include "runner/data/TrackSegmentData.h"
#include "runner/powerups/DashvaleDataSpendable.h"

namespace runner {

namespace {

namespace content = engine::content;

template <class T>
using AssetLoad = content::AsyncOperationHandle<std::shared_ptr<T>>;

// True for an empty map, so a type with no records holds nothing up. Finished does not mean
// succeeded; Loaded sorts that out.
template <class T>
bool AllDone(const std::map<std::string, AssetLoad<T>>& loads) {
    for (const auto& [key, load] : loads)
        if (!load.IsDone()) return false;
    return true;
}

// The loaded assets by key, without the failed ones (each logged).
template <class T>
std::map<std::string, std::shared_ptr<T>> Loaded(const std::map<std::string, AssetLoad<T>>& loads) {
    std::map<std::string, std::shared_ptr<T>> out;
    for (const auto& [key, load] : loads) {
        // A load that succeeded but carries a null result is treated as failed, so the maps
        // returned hold no null pointers.
        if (load.Status() == content::AsyncOperationStatus::Succeeded && load.Result())
            out.emplace(key, load.Result());
        else
            engine::Debug::LogError("Dashvale content: " + key + " did not load: " + load.ErrorText());
    }
    return out;
}

}  // namespace

// The pointer is taken by value so that the routine's own copy keeps the target alive across its
// waits, even if the caller lets go of it.
engine::Routine DashvaleContent::Load(std::shared_ptr<DashvaleContent> into) {
    content::ContentSystem& system = content::Content();
    auto locations = system.LoadResourceLocations(Label);
    while (!locations.IsDone()) co_await engine::NextFrame{};
    if (locations.Status() != content::AsyncOperationStatus::Succeeded) {
        into->error = "no \"Dashvale\" content: " + locations.ErrorText();
        engine::Debug::LogError("Dashvale content: " + into->error);
        // Set after error, so whoever sees done also sees the reason; gameplay stays null.
        into->done = true;
        co_return;
    }
    std::map<std::string, AssetLoad<TrackSegmentData>> segmentLoads;
    std::map<std::string, AssetLoad<DashvaleDataSpendable>> powerupLoads;
    std::map<std::string, AssetLoad<DashvaleGameplayData>> dataLoads;
    std::map<std::string, AssetLoad<DashvaleEnvironmentData>> themeLoads;
    std::map<std::string, AssetLoad<engine::Texture2D>> textureLoads;
    // Every load is started before any is waited for, so they can overlap. Types are matched by
    // exact name, and a location of another type is skipped. If a key repeats within a type,
    // emplace keeps the first handle.
    for (const content::ResourceLocation& location : locations.Result()) {
        const std::string& type = location.ResourceType();
        const std::string& key = location.PrimaryKey();
        if (type == "TrackSegmentData")
            segmentLoads.emplace(key, system.LoadAsset<TrackSegmentData>(location));
        else if (type == "DashvaleDataSpendable")
            powerupLoads.emplace(key, system.LoadAsset<DashvaleDataSpendable>(location));
        else if (type == "DashvaleGameplayData")
            dataLoads.emplace(key, system.LoadAsset<DashvaleGameplayData>(location));
        else if (type == "DashvaleEnvironmentData")
            themeLoads.emplace(key, system.LoadAsset<DashvaleEnvironmentData>(location));
        else if (type == "Texture2D")
            textureLoads.emplace(key, system.LoadAsset<engine::Texture2D>(location));
    }
    while (!AllDone(segmentLoads) || !AllDone(powerupLoads) || !AllDone(dataLoads) || !AllDone(themeLoads) ||
           !AllDone(textureLoads))
        co_await engine::NextFrame{};

    // Must come after the wait above: Loaded would report an unfinished load as failed and drop
    // it.
    const auto segments = Loaded(segmentLoads);
    const auto powerups = Loaded(powerupLoads);
    const auto data = Loaded(dataLoads);
    into->environments = Loaded(themeLoads);
    into->textures = Loaded(textureLoads);
    // Environments and textures are already stored here, so they remain available even when this
    // error ends the load.
    if (data.empty()) {
        into->error = "the \"Dashvale\" content has no gameplay data";
        engine::Debug::LogError("Dashvale content: " + into->error);
        into->done = true;
        co_return;
    }
    DashvaleGameplayData::Lookups lookups;
    // Both lookups refer to the local maps, so they are valid only while this routine runs. A key
    // that is absent, or whose load failed, gives null.
    lookups.segment = [&](const std::string& key) {
        auto it = segments.find(key);
        return it == segments.end() ? nullptr : it->second;
    };
    lookups.powerup = [&](const std::string& key) {
        auto it = powerups.find(key);
        return it == powerups.end() ? nullptr : it->second;
    };
    // Clips are not served yet: a named one is logged and left out.
    into->gameplay = data.begin()->second;
    // The maps are ordered by key, so with several gameplay records the one with the smallest key
    // is used and the others are ignored.
    into->gameplay->Resolve(lookups);
    // Comes last so that a waiter never sees gameplay before it is resolved.
    into->done = true;
}

}  // namespace runner
