#pragma once
#include <memory>

#include "engine/core/Delegate.h"
#include "engine/core/Routine.h"

namespace devtools {

class AccountQATools;

// The console's pages that make sense everywhere in the app (account, log, cache, language) and
// the relay of the console panel's visibility. Its state lives in the engine's registry: one set
// per app run, and a fresh one for every engine.
class DebugConsoleShared {
public:
    // The one shared account page; null before CreateOptions. The per-game owners subscribe to
    // its events.
    static std::shared_ptr<AccountQATools> AccountQaTools();
    // Raised with the console panel's visibility; the app controller subscribes to it.
    static engine::Delegate<void(bool)>& OnDebuggerVisibilityChanged();

    // The app controller's single entry: relays the panel's visibility, then adds the pages.
    static void WaitForBuildType();
    // The account, log and cache pages at once; the language page on the first frame on which
    // localization is ready (within this call when it already is). Once per app run.
    static void CreateOptions();
    static void DoPanelVisibilityChanged(bool visible);

private:
    static engine::Routine WaitForDictionary();
};

}  // namespace devtools
