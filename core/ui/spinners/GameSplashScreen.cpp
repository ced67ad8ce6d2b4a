/*
 * Builds the splash's object tree and drives two parts of it side by side: the fader for the whole
 * splash and the spinner with its own request count. `Show` and `Hide` each act on both, so a
 * matched pair leaves the count where it was. References are looked up at each use, and a part
 * that is gone is skipped.
 */
#include "core/ui/spinners/GameSplashScreen.h"

#include <algorithm>

#include "core/ui/controls/CanvasFader.h"
#include "core/ui/loading/UiLayout.h"
#include "core/ui/spinners/LoadingSpinnerUI.h"
#include "engine/core/Engine.h"
#include "engine/core/Templates.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace core {

namespace {

void BuildGameSplashScreen(engine::SceneObject& root) {
    layout::MakeRootCanvas(root, 800);
    root.AddComponent<engine::CanvasGroup>();
    root.AddComponent<CanvasFader>();

    engine::SceneObject* picture = layout::AddChild(root, "ImageSplash");
    layout::Stretch(*picture);
    auto* image = picture->AddComponent<engine::Image>();
    image->SetPreserveAspect(true);
    engine::Text* title = layout::AddText(root, "TextTitle", 72, {700, 180}, {0, 500});
    engine::Text* subtitle = layout::AddText(root, "TextSubtitle", 44, {700, 110}, {0, 360});
    engine::SceneObject* spinnerObject = layout::AddChild(root, "LoadingSpinnerUI", {0, 0}, {0, -420});

    auto* splash = root.AddComponent<GameSplashScreen>();
    splash->startHidden = true;
    splash->image_splash = image;
    splash->text_title = title;
    splash->text_subtitle = subtitle;
    splash->_spinner = LoadingSpinnerUI::Build(*spinnerObject);
}

}  // namespace

void GameSplashScreen::RegisterTemplate() {
    engine::Engine::Current().GetTemplates().Register(TemplateName, BuildGameSplashScreen);
}

GameSplashScreen::GameSplashScreen(const GameSplashScreen& other) = default;

void GameSplashScreen::WhenCreated() {
    fader = GetComponent<CanvasFader>();
    // Done ahead of time; otherwise the spinner would set itself up inside its first showing.
    if (LoadingSpinnerUI* spinner = _spinner.Get()) spinner->Setup();
    if (startHidden)
        if (CanvasFader* f = fader.Get()) f->SetAlpha(0);
}

void GameSplashScreen::Show(std::shared_ptr<engine::Sprite> splashImage, const std::string& subtitle) {
    SetSplashImage(std::move(splashImage));
    SetSubtitle(subtitle);
    if (CanvasFader* f = fader.Get()) f->FadeIn(fadeTime, 1, true);
    ShowSpinner();
}

void GameSplashScreen::Hide(bool isInstant) {
    // An instant hide passes a fade time of 0. The spinner still leaves by its own tween, and only
    // if no other request holds it.
    if (CanvasFader* f = fader.Get()) f->FadeOut(isInstant ? 0 : fadeTime, 0);
    HideSpinner(false);
}

void GameSplashScreen::ShowSpinner() {
    ++spinnerCount;
    // Runs for every request, not just the first, so a new one reshuffles the texts of a spinner
    // already on screen.
    if (LoadingSpinnerUI* spinner = _spinner.Get()) spinner->ShowTween();
}

void GameSplashScreen::HideSpinner(bool bForce) {
    if (bForce) {
        spinnerCount = 0;
    } else {
        // Clamped at 0, so a surplus hide cannot leave a negative count that would cancel a later
        // request. With two requests open, the first hide leaves 1 and returns; the second reaches
        // 0 and hides the spinner.
        spinnerCount = std::max(0, spinnerCount - 1);
        if (spinnerCount > 0) return;
    }
    if (LoadingSpinnerUI* spinner = _spinner.Get()) spinner->HideTween();
}

void GameSplashScreen::SetSplashImage(std::shared_ptr<engine::Sprite> splashImage) {
    if (engine::Image* image = image_splash.Get()) image->SetSprite(std::move(splashImage));
}

void GameSplashScreen::SetTitle(const std::string& title) {
    if (engine::Text* label = text_title.Get()) label->SetText(title);
}

void GameSplashScreen::SetSubtitle(const std::string& subtitle) {
    if (engine::Text* label = text_subtitle.Get()) label->SetText(subtitle);
}

bool GameSplashScreen::IsActive() const {
    const CanvasFader* f = fader.Get();
    // Stays true during a fade out until the alpha is exactly 0. A splash without a fader counts
    // as inactive.
    return f && f->Alpha() != 0;
}

}  // namespace core
