#pragma once
#include <string>

#include "core/IStatesController.h"

namespace core {

// Defined with the scene controllers, the scene loaders and the transition curtain; only pointers
// cross this seam.
class ISceneController;
class ISceneLoader;
class ITransitionController;

// The app's scene-state machine: a keyed state machine whose states each own one content scene,
// with the one additive scene loader and the full-screen transition curtain its states share.
class ISceneStatesController : public virtual IStatesController {
public:
    // A content scene's root controller reports itself when its scene's objects come to life; the
    // state whose scene it is adopts it.
    virtual void EnteredScene(ISceneController* sceneController) = 0;
    virtual ISceneLoader* GetSceneLoader() const = 0;
    virtual ITransitionController* GetTransitionController() const = 0;
    // The controller that reported last; null again after each exit.
    virtual ISceneController* GetSceneController() const = 0;

    // A state has been added under the key. Callers that take keys from outside (the host's
    // navigation) ask first, because a GoTo to an unknown key changes nothing and reports nothing.
    virtual bool HasState(const std::string& stateKey) const = 0;
};

}  // namespace core
