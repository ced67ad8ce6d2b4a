/*
 * Plays two splashes as one chain of callbacks. `SplashTween` stores the caller's callback and
 * fades this panel in; the end of that fade starts the map-service splash, whose end raises the
 * stored callback. That callback sits in a single field, so a second `SplashTween` before the end
 * replaces the first caller's.
 */
#include "core/ui/spinners/GameSplashScreensUI.h"

#include "core/ui/loading/UiLayout.h"
#include "core/ui/spinners/SplashMapServiceUI.h"
#include "engine/core/Engine.h"
#include "engine/core/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace core {

namespace {

void BuildGameSplashScreensUI(engine::SceneObject& root) {
    layout::MakeRootCanvas(root, 700);
    root.AddComponent<engine::CanvasGroup>();
    engine::SceneObject* background = layout::AddChild(root, "ImageSplash");
    layout::Stretch(*background);
    background->AddComponent<engine::Image>()->SetPreserveAspect(true);
    engine::SceneObject* mapService = layout::AddChild(root, "SplashMapServiceUI");
    SplashMapServiceUI* mapSplash = SplashMapServiceUI::Build(*mapService);
    root.AddComponent<GameSplashScreensUI>()->uiMapService = mapSplash;
}

}  // namespace

void GameSplashScreensUI::RegisterTemplate() {
    engine::Engine::Current().GetTemplates().Register(TemplateName, BuildGameSplashScreensUI);
}

GameSplashScreensUI::GameSplashScreensUI(const GameSplashScreensUI& other) = default;

void GameSplashScreensUI::Setup() {
    TweenFadeSplashUI::Setup();
    UIMapServiceSetup();
}

void GameSplashScreensUI::Cleanup() {
    TweenFadeSplashUI::Cleanup();
    UIMapServiceCleanup();
}

void GameSplashScreensUI::UIMapServiceSetup() {
    if (SplashMapServiceUI* mapSplash = uiMapService.Get()) mapSplash->Setup();
}

void GameSplashScreensUI::UIMapServiceCleanup() {
    // With the reference gone, a later `MapServiceSplash` goes straight to the end of the chain.
    uiMapService = nullptr;
}

void GameSplashScreensUI::SplashTween(Callback callback) {
    callbackSplash = std::move(callback);
    SplashShow();
}

void GameSplashScreensUI::SplashProcess() {
    SplashShow();
}

void GameSplashScreensUI::SplashProcessDone() {
    MapServiceSplashDone();
}

void GameSplashScreensUI::SplashShow() {
    DoShowSplashStart();
    // The rest of the chain hangs on this callback: `SplashShowDone` is what starts the
    // map-service splash.
    ShowTween(engine::Bind(this, &GameSplashScreensUI::SplashShowDone));
}

void GameSplashScreensUI::SplashShowDone() {
    DoShowSplashDone();
    MapServiceSplash();
}

void GameSplashScreensUI::MapServiceSplash() {
    if (SplashMapServiceUI* mapSplash = uiMapService.Get())
        mapSplash->SplashTween(engine::Bind(this, &GameSplashScreensUI::MapServiceSplashDone));
    else
        MapServiceSplashDone();
}

void GameSplashScreensUI::MapServiceSplashDone() {
    // Handed over by value, so the callback that runs is a copy and may itself call `SplashTween`,
    // which overwrites the field.
    SplashTweenDone(callbackSplash);
}

void GameSplashScreensUI::SplashTweenDone(Callback callback) {
    if (callback) callback();
}

}  // namespace core
