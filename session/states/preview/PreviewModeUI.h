#pragma once
#include "core/StreamingAssets.h"
#include "core/ui/panels/TweenFadeUI.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Transform;
}

namespace session {

class PreviewTrailerUI;

// The guest's banner over a game: a login and an exit button, and the trailer that offers to sign
// up. Each event is raised only when it has handlers.
class PreviewModeUI : public core::TweenFadeUI {
public:
    // Under the streaming-assets folder.
    static constexpr const char* videoPath = core::StreamingAssets::GuestTrailer;

    // The panel as a game scene lays it out, hidden: the login and exit buttons in the upper left
    // corner and the trailer over the whole screen. Only its buttons take taps, so the play under
    // it stays playable.
    static PreviewModeUI* Create(engine::Transform* parent);

    PreviewModeUI();
    // Defined where the referenced types are complete (clones copy the references).
    PreviewModeUI(const PreviewModeUI& other);

    // Fields set in the scene; the trailer is optional.
    engine::Ref<engine::Button> buttonLogin;
    engine::Ref<engine::Button> buttonExit;
    engine::Ref<PreviewTrailerUI> uiPreviewTrailer;

    engine::Delegate<void()> OnLoginButtonClicked;
    engine::Delegate<void()> OnExitButtonClicked;
    engine::Delegate<void()> OnClickSignUp;

    void Setup() override;
    void Cleanup() override;

    // Shows the trailer and plays the guest video in it.
    void PlayTrailer();
    // Stops the video and hides the trailer.
    void StopTrailer();

private:
    void DoClickSignUp();
    void DoClickLogin();
    void DoClickExit();
};

}  // namespace session
