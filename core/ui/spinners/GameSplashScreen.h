#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace core {

class CanvasFader;
class LoadingSpinnerUI;

// The older splash of a game being started: a picture, a title, a subtitle and a spinner, faded
// by the canvas fader of its own object. Its spinner is shared by counted requests.
class GameSplashScreen : public engine::Component {
public:
    static constexpr const char* TemplateName = "GameSplashScreen";
    // Registers the builder of the laid-out splash under `TemplateName` in the current engine.
    static void RegisterTemplate();

    GameSplashScreen() = default;
    // Defined where the referenced types are complete (clones copy the references).
    GameSplashScreen(const GameSplashScreen& other);

    // Laid out with the splash.
    bool startHidden = false;
    float fadeTime = 0.25f;
    engine::Ref<engine::Image> image_splash;
    engine::Ref<engine::Text> text_title;
    engine::Ref<engine::Text> text_subtitle;
    engine::Ref<LoadingSpinnerUI> _spinner;

    // Picture and subtitle, a fade in over `fadeTime` (interactable), one spinner request.
    void Show(std::shared_ptr<engine::Sprite> splashImage, const std::string& subtitle);
    // A fade out, at once or over `fadeTime`, and one spinner request fewer.
    void Hide(bool isInstant);
    // One more spinner request; restarts the spinner's animation.
    void ShowSpinner();
    // One request fewer (every request with `bForce`); the spinner hides when none is left.
    void HideSpinner(bool bForce);
    void SetSplashImage(std::shared_ptr<engine::Sprite> splashImage);
    void SetTitle(const std::string& title);
    void SetSubtitle(const std::string& subtitle);
    // The splash is not fully faded out.
    bool IsActive() const;

    int SpinnerCount() const { return spinnerCount; }

    // Takes the fader, sets the spinner up, and starts faded out with `startHidden`.
    void WhenCreated() override;

private:
    engine::Ref<CanvasFader> fader;
    int spinnerCount = 0;
};

}  // namespace core
