/*
 * Shows either the step count or the result of a combo on one object, by switching its title,
 * count and result texts.
 */
#include "runner/hud/ComboStatus.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace runner {

namespace {
void SetVisible(const engine::Ref<engine::Text>& text, bool visible) {
    if (engine::Text* t = text.Get()) t->GetSceneObject()->SetActive(visible);
}
}  // namespace

void ComboStatus::Show(DisplayMode mode) {
    GetSceneObject()->SetActive(true);
    SetVisible(_titleText, mode == DisplayMode::Count);
    SetVisible(_countText, mode == DisplayMode::Count);
    SetVisible(_resultText, mode == DisplayMode::Result);
}

void ComboStatus::ShowCount(int count, int maximum) {
    Show(DisplayMode::Count);
    // A result shown shortly before would otherwise hide this new count when its 2 seconds ran
    // out.
    CancelPendingHide();
    if (engine::Text* t = _countText.Get()) t->SetText(std::to_string(count) + "/" + std::to_string(maximum));
}

void ComboStatus::ShowResult(bool completed) {
    Show(DisplayMode::Result);
    CancelPendingHide();
    // Fixed texts, the same in every language.
    if (engine::Text* t = _resultText.Get()) t->SetText(completed ? "DONE!" : "OOPS!");
    _hideCr = StartRoutine(HideLater());
}

void ComboStatus::Hide() {
    CancelPendingHide();
    GetSceneObject()->SetActive(false);
}

void ComboStatus::CancelPendingHide() {
    StopRoutine(_hideCr);
    _hideCr = {};
}

engine::Routine ComboStatus::HideLater() {
    co_await engine::WaitForSeconds{_resultShowDuration};
    // The handle is cleared directly because Hide would call StopRoutine on the very routine that
    // is running here.
    _hideCr = {};
    GetSceneObject()->SetActive(false);
}

}  // namespace runner
