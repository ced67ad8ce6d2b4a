/*
 * Runs a scene's entry and its leaving as two separate chains of overridable steps. The base
 * process steps do nothing, so a chain stays pending until the matching `...ProcessDone` is
 * called.
 */
#include "core/ui/scenes/SceneUI.h"

#include <utility>

namespace core {

void SceneUI::Cleanup() {
    BaseUI::Cleanup();
    onEnter = nullptr;
    onExit = nullptr;
}

void SceneUI::Enter(engine::Delegate<void()> callback) {
    onEnter = std::move(callback);
    Show();
    // Runs after the callback is stored and the panel shown, so an override may finish the entry
    // right here.
    EnterProcess();
}

void SceneUI::EnterProcess() {}

void SceneUI::EnterProcessDone() {
    EnterDone();
}

void SceneUI::EnterDone() {
    // Taken out before it runs: the callback may start the next entry.
    engine::Delegate<void()> callback = std::move(onEnter);
    onEnter = nullptr;
    if (callback) callback();
}

void SceneUI::Exit(engine::Delegate<void()> callback) {
    onExit = std::move(callback);
    ExitProcess();
}

void SceneUI::ExitProcess() {}

void SceneUI::ExitProcessDone() {
    ExitDone();
}

void SceneUI::ExitDone() {
    engine::Delegate<void()> callback = std::move(onExit);
    onExit = nullptr;
    if (callback) callback();
}

}  // namespace core
