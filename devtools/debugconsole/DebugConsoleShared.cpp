/*
 * Builds the app-wide console pages once and passes the console panel's visibility on to
 * subscribers. WaitForBuildType connects the relay and calls CreateOptions, which adds three pages
 * directly and leaves the language page to a routine that waits for localization. The pages, the
 * relay delegate and the created flag share one state object in the engine's registry.
 */
#include "devtools/debugconsole/DebugConsoleShared.h"

#include <memory>
#include <vector>

#include "core/AsyncProcessor.h"
#include "devtools/debugconsole/AccountQATools.h"
#include "devtools/debugconsole/CacheQATools.h"
#include "devtools/debugconsole/LanguageQATools.h"
#include "devtools/debugconsole/LogQATools.h"
#include "engine/core/Engine.h"
#include "engine/debugconsole/DebugConsole.h"
#include "host/localization/dictionary/LocDictionary.h"

namespace devtools {

namespace {
struct SharedConsoleState {
    std::shared_ptr<AccountQATools> accountQaTools;
    // The shared pages besides the account page, kept for the app run.
    std::vector<std::shared_ptr<engine::debugconsole::OptionContainer>> pages;
    engine::Delegate<void(bool)> onDebuggerVisibilityChanged;
    bool optionsCreated = false;
};

// Needs a current engine, unlike AccountQaTools, which returns null without one.
SharedConsoleState& SharedConsole() { return engine::Engine::Current().GetRegistry().Get<SharedConsoleState>(); }

// Without a console the page is not shown, though the caller's state still holds it.
void AddSharedPage(const std::shared_ptr<engine::debugconsole::OptionContainer>& page) {
    if (auto* console = engine::debugconsole::DebugConsole::Instance()) console->AddOptionContainer(page);
}
}  // namespace

std::shared_ptr<AccountQATools> DebugConsoleShared::AccountQaTools() {
    // Game components ask for the account page while they are being destroyed, so a missing engine
    // has to be an ordinary answer here.
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? e->GetRegistry().Get<SharedConsoleState>().accountQaTools : nullptr;
}

engine::Delegate<void(bool)>& DebugConsoleShared::OnDebuggerVisibilityChanged() {
    return SharedConsole().onDebuggerVisibilityChanged;
}

void DebugConsoleShared::WaitForBuildType() {
    if (auto* console = engine::debugconsole::DebugConsole::Instance()) {
        // A second call keeps one relay.
        console->PanelVisibilityChanged -= &DebugConsoleShared::DoPanelVisibilityChanged;
        console->PanelVisibilityChanged += &DebugConsoleShared::DoPanelVisibilityChanged;
    }
    CreateOptions();
}

void DebugConsoleShared::CreateOptions() {
    SharedConsoleState& state = SharedConsole();
    if (state.optionsCreated) return;
    // Set before any page is built, so a repeated call returns at the check above and no page is
    // added twice.
    state.optionsCreated = true;
    auto account = std::make_shared<AccountQATools>();
    // The amount is set while the page is still local, before anyone can subscribe to its events.
    account->SetCoins(10);
    state.accountQaTools = account;
    AddSharedPage(account);
    auto log = std::make_shared<LogQATools>();
    state.pages.push_back(log);
    AddSharedPage(log);
    auto cache = std::make_shared<CacheQATools>();
    state.pages.push_back(cache);
    AddSharedPage(cache);
    // This class has only static methods and no component of its own to run a routine on, so the
    // async processor runs it.
    core::AsyncProcessor::StartCR(WaitForDictionary());
}

engine::Routine DebugConsoleShared::WaitForDictionary() {
    while (!host::LocDictionary::IsReady()) co_await engine::NextFrame();
    // The page reads the loaded languages when it is made.
    auto language = std::make_shared<LanguageQATools>();
    SharedConsole().pages.push_back(language);
    AddSharedPage(language);
}

void DebugConsoleShared::DoPanelVisibilityChanged(bool visible) {
    SharedConsoleState& state = SharedConsole();
    // The delegate is tested first because there may be no subscriber.
    if (state.onDebuggerVisibilityChanged) state.onDebuggerVisibilityChanged(visible);
}

}  // namespace devtools
