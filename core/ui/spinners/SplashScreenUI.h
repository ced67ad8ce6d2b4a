#pragma once
#include <string>

#include "core/ui/panels/TweenFadeSplashUI.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace core {

// The splash of a game scene: a title and a subtitle, faded in over 0.3 s, held 1 s and faded out
// over 0.3 s by `SplashTween`. Game scenes set or hide the subtitle before running it.
class SplashScreenUI : public TweenFadeSplashUI {
public:
    static constexpr const char* TemplateName = "SplashScreenUI";
    // Registers the builder of the laid-out splash under `TemplateName` in the current engine.
    static void RegisterTemplate();

    SplashScreenUI() = default;
    // Defined where the referenced types are complete (clones copy the references).
    SplashScreenUI(const SplashScreenUI& other);

    // Laid out with the splash.
    engine::Ref<engine::Text> _textTitle;
    engine::Ref<engine::Text> _textSubTitle;

    void Setup() override;
    void Cleanup() override;

    void SetTitle(const std::string& title);
    void ShowTitle();
    void HideTitle();
    void SetSubTitle(const std::string& subTitle);
    void ShowSubTitle();
    void HideSubTitle();
};

}  // namespace core
