/*
 * Builds the guest's panel and passes its button taps on as events, with the trailer as a child
 * that it sets up, plays and stops. Create only lays out the objects; Setup connects the buttons
 * and prepares the trailer, and must run before PlayTrailer can have a video to load. Cleanup
 * disconnects everything and drops the trailer reference, after which PlayTrailer and StopTrailer
 * do nothing.
 */
#include "session/states/preview/PreviewModeUI.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/DelegateAddOnce.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/services/DataPaths.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "session/states/preview/PreviewTrailerUI.h"
#include "video/player/VideoController.h"

namespace session {

PreviewModeUI* PreviewModeUI::Create(engine::Transform* parent) {
    using core::PanelLayout;
    // No backdrop: the panel lies over a play, whose own screens take the other taps.
    engine::SceneObject* root = PanelLayout::FullScreen(parent, "PreviewModeUI");
    // Alpha 0 hides the panel, and the other two settings keep the invisible buttons from taking
    // taps meant for the play beneath.
    auto* group = root->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(0);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    auto* panel = root->AddComponent<PreviewModeUI>();
    engine::Transform* t = root->GetTransform();
    panel->buttonLogin =
        PanelLayout::AddButton(t, "ButtonLogin", "CORE_GAMESELECTOR_SETTINGS_LOGINOUT", "log in", {-290, 600}, {140, 80});
    panel->buttonExit = PanelLayout::AddButton(t, "ButtonExit", "CORE_EXIT", "exit", {-290, 510}, {140, 80});
    panel->uiPreviewTrailer = PreviewTrailerUI::Create(t);
    return panel;
}

PreviewModeUI::PreviewModeUI() = default;
PreviewModeUI::PreviewModeUI(const PreviewModeUI& other) = default;

void PreviewModeUI::Setup() {
    core::TweenFadeUI::Setup();
    if (PreviewTrailerUI* trailer = uiPreviewTrailer.Get()) {
        trailer->OnClickSignUp = engine::Bind(this, &PreviewModeUI::DoClickSignUp);
        trailer->Setup();
        // Has to follow the trailer's Setup, which ends by showing the trailer.
        trailer->Hide();
    }
    // AddOnce keeps a repeated Setup from raising the event twice for one tap.
    if (engine::Button* button = buttonLogin.Get())
        engine::AddOnce(button->onClick, engine::Bind(this, &PreviewModeUI::DoClickLogin));
    if (engine::Button* button = buttonExit.Get())
        engine::AddOnce(button->onClick, engine::Bind(this, &PreviewModeUI::DoClickExit));
}

void PreviewModeUI::Cleanup() {
    core::TweenFadeUI::Cleanup();
    if (PreviewTrailerUI* trailer = uiPreviewTrailer.Get()) {
        // StopTrailer reads uiPreviewTrailer, so it must run before the reference is cleared
        // below.
        StopTrailer();
        trailer->OnClickSignUp = nullptr;
    }
    uiPreviewTrailer = nullptr;
    if (engine::Button* button = buttonLogin.Get()) button->onClick.Clear();
    if (engine::Button* button = buttonExit.Get()) button->onClick.Clear();
}

void PreviewModeUI::DoClickSignUp() {
    if (OnClickSignUp) OnClickSignUp();
}

void PreviewModeUI::DoClickLogin() {
    if (OnLoginButtonClicked) OnLoginButtonClicked();
}

void PreviewModeUI::DoClickExit() {
    if (OnExitButtonClicked) OnExitButtonClicked();
}

void PreviewModeUI::PlayTrailer() {
    PreviewTrailerUI* trailer = uiPreviewTrailer.Get();
    if (!trailer) return;
    trailer->ShowTween();
    // The folder and the file name are joined as they stand, so the separator has to come from one
    // of them. Playback does not start here but when the trailer's controller reports that loading
    // is done.
    trailer->SetVideo(engine::Engine::Current().Paths().StreamingAssetsPath() + videoPath);
}

void PreviewModeUI::StopTrailer() {
    PreviewTrailerUI* trailer = uiPreviewTrailer.Get();
    if (!trailer) return;
    trailer->VideoStop();
    trailer->HideTween();
}

}  // namespace session
