#pragma once
#include <string>
#include <vector>

#include "core/ui/loading/ILoadingUI.h"
#include "core/ui/panels/TweenFadeUI.h"
#include "core/ui/scenes/LoadingSceneGame.h"

namespace coreuitest {

// A loading screen that fades like a panel and counts its animation's starts and stops.
class FakeLoadingUI : public core::TweenFadeUI, public virtual core::ILoadingUI {
public:
    int starts = 0;
    int stops = 0;
    float progress = -1;

    void StartAnimation(const std::string& message) override { StartAnimation(Callback(), message); }
    void StartAnimation(Callback callback, const std::string&) override {
        ++starts;
        _animating = true;
        ShowTween(std::move(callback));
    }
    void SetProgressBar(float value) override { progress = value; }
    void StopAnimation() override { StopAnimation(Callback()); }
    void StopAnimation(Callback callback) override {
        ++stops;
        _animating = false;
        HideTween(std::move(callback));
    }
    void SetShowProgressBar(bool) override {}
    bool IsAnimating() const override { return _animating; }
    // Hidden at once, the animation stops too, as the app's loading screen does.
    void Hide() override {
        _animating = false;
        core::TweenFadeUI::Hide();
    }

private:
    bool _animating = false;
};

// The scene kind of loading game, recording what the machine tells it.
class RecordingLoadingGame : public selector::LoadingSceneGame {
public:
    std::vector<std::string> calls;
    std::vector<float> sceneProgress;

    void ErrorLoading() override {
        calls.push_back("error");
        LoadingSceneGame::ErrorLoading();
    }
    void StartedLoading() override {
        calls.push_back("started");
        sceneProgress.clear();
        LoadingSceneGame::StartedLoading();
    }
    void UpdateSceneLoadProgress(float value) override {
        sceneProgress.push_back(value);
        LoadingSceneGame::UpdateSceneLoadProgress(value);
    }
};

}  // namespace coreuitest
