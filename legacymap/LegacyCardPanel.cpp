/*
 * Shows and hides a card with a fade and one shared sound, and closes it on an outside press;
 * pointer events maintain the flag that decides what counts as outside.
 */
#include "legacymap/LegacyCardPanel.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"

namespace legacymap {

void LegacyCardPanel::WhenCreated() {
    LegacyFadePanel::WhenCreated();
    engine::SceneObject* own = GetSceneObject();
    _audio = own ? own->GetComponent<engine::AudioSource>() : nullptr;
}

void LegacyCardPanel::PlaySound() {
    if (engine::AudioSource* audio = _audio.Get()) audio->Play();
}

// The early return precedes the flag, so `Show(true)` on a card opened with `Show(false)` does not
// make it take input.
void LegacyCardPanel::Show(bool setInteractable) {
    if (IsActive()) return;
    isInteractable = setInteractable;
    FadeShow(setInteractable);
    PlaySound();
    WhenShown();
}

void LegacyCardPanel::Hide(bool isInstant) {
    if (!IsActive()) return;
    FadeHide(isInstant);
    PlaySound();
}

// Relies on enter and exit events, not coordinates: before the first enter event, a press counts
// as outside.
void LegacyCardPanel::EachFrame() {
    if (IsActive() && engine::Input::GetMouseButtonDown(0) && isInteractable && !isPointerOnPanel) Hide(false);
}

void LegacyCardPanel::CheckIfTappedOutsidePanel() {
    if (isInteractable && !isPointerOnPanel) Hide(false);
}

void LegacyCardPanel::OnPointerEnter(engine::PointerEventData&) { isPointerOnPanel = true; }
void LegacyCardPanel::OnPointerExit(engine::PointerEventData&) { isPointerOnPanel = false; }

}  // namespace legacymap
