/*
 * Gathers the runner's content in one coroutine and passes it on in a single callback. The
 * gameplay data comes first, then the label's collectibles, then the environments picked from the
 * loaded data by key prefix.
 */
#include "devtools/tests/RunnerTestContent.h"

#include <map>
#include <string>

#include "engine/content/ContentSystem.h"
#include "engine/core/Log.h"
#include "runner/data/DashvaleDataCollectible.h"
#include "runner/data/DashvaleEnvironmentData.h"

namespace devtools {

void RunnerTestContent::WhenStarted() {
    StartRoutine(Load());
}

engine::Routine RunnerTestContent::Load() {
    namespace content = engine::content;
    auto loaded = std::make_shared<Loaded>();
    // Points at the content member but shares ownership of the whole Loaded, so the content can't
    // outlive its holder or be freed early.
    auto into = std::shared_ptr<runner::DashvaleContent>(loaded, &loaded->content);
    co_await runner::DashvaleContent::Load(into);

    content::ContentSystem& system = content::Content();
    auto locations = system.LoadResourceLocations(runner::DashvaleContent::Label);
    while (!locations.IsDone()) co_await engine::NextFrame{};
    // Keyed by content key, so the results come out in key order whichever load finishes first.
    std::map<std::string, content::AsyncOperationHandle<std::shared_ptr<runner::DashvaleDataCollectible>>>
        loads;
    if (locations.Status() == content::AsyncOperationStatus::Succeeded)
        for (const content::ResourceLocation& location : locations.Result())
            if (location.ResourceType() == "DashvaleDataCollectible")
                loads.emplace(location.PrimaryKey(),
                              system.LoadAsset<runner::DashvaleDataCollectible>(location));
    // All loads have been started by now, so they can overlap; this only waits for the last.
    for (auto& [key, load] : loads)
        while (!load.IsDone()) co_await engine::NextFrame{};
    for (auto& [key, load] : loads) {
        if (load.Status() == content::AsyncOperationStatus::Succeeded && load.Result())
            loaded->collectibles.push_back(load.Result());
        else
            engine::Debug::LogError("RunnerTestContent: " + key + " did not load: " + load.ErrorText());
    }
    const std::string prefix = runner::DashvaleContent::EnvironmentsPrefix;
    for (const auto& [key, environment] : loaded->content.environments)
        if (key.rfind(prefix, 0) == 0) loaded->environments.push_back(environment);
    // Also reached when collectibles failed to load; those are logged and left out.
    if (OnLoaded) OnLoaded(*loaded);
}

}  // namespace devtools
