#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace core {
class ISceneController;
}

namespace host {

class TweenAudio;

// A content scene's background music: silent (stopped) when enabled, faded in once the scene
// controller has entered the scene, faded out once it has left it.
class SceneBackgroundMusic : public engine::Component {
public:
    core::ISceneController* GetScene() const;
    void SetScene(core::ISceneController* scene);
    TweenAudio* GetAudio() const { return _audio.Get(); }
    void SetAudio(TweenAudio* audio) { _audio = audio; }

    void DoPlayMusic();
    void DoStopMusic();

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    engine::Ref<core::ISceneController> _scene;
    engine::Ref<TweenAudio> _audio;
};

}  // namespace host
