#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/AnimatorStateBehaviour.h"
#include "engine/render/AnimatorStateInfo.h"

namespace engine {

enum class AnimatorUpdateMode { Normal, AnimatePhysics, UnscaledTime };
enum class AnimatorCullingMode { AlwaysAnimate, CullUpdateTransforms, CullCompletely };

// Runs an AnimatorController: per layer, a current state whose normalised time advances with
// the frame step (scaled delta time; unscaled or fixed steps by update mode) times the animator's,
// the state's and the state's speed-parameter speeds. After advancing, a layer sends the animation
// events it crossed (`SendMessage(function, argument)` on the animator's object) and takes at most
// one transition: any-state transitions first, then the current state's, each in order. A taken
// transition consumes the triggers its conditions tested.
//
// Entering a state raises `stateEntered` and the state's behaviours. The default states are
// entered (callbacks included) on the first update after the controller is set, the animator is
// enabled or `Rebind` runs, so handlers added right after set-up still see them. `Play` switches at
// once, callbacks included. Parameters are kept by name; the int overloads take `StringToHash`.
class Animator : public Component {
public:
    using StateHandler = Delegate<void(Animator&, const AnimatorStateInfo&, int)>;

    Animator() = default;
    Animator(const Animator&) = default;

    // Setting a controller resets parameters and layers to its defaults.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    void SetController(AnimatorController controller);
    const std::shared_ptr<const AnimatorController>& Controller() const { return _controller; }
    // The controller's name, or empty.
    std::string ControllerName() const { return _controller ? _controller->name : std::string(); }

    // A stable 32-bit hash of a parameter or state name (FNV-1a).
    static int StringToHash(std::string_view name);

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetTrigger(int id);
    void ResetTrigger(int id);
    void SetBool(int id, bool value);
    bool GetBool(int id) const;
    void SetFloat(int id, float value);
    float GetFloat(int id) const;
    void SetInteger(int id, int value);
    int GetInteger(int id) const;
    int ParameterCount() const { return _controller ? static_cast<int>(_controller->parameters.size()) : 0; }
    const std::vector<AnimatorControllerParameter>& Parameters() const;

    // 0 pauses every layer; negative plays backwards (events fire only forwards).
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }

    int LayerCount() const { return static_cast<int>(_layers.size()); }
    std::string GetLayerName(int layer) const;
    int GetLayerIndex(std::string_view name) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    // An empty info (no name) for a bad layer or no controller.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // Transitions switch at once, so there is never a next state.
    AnimatorStateInfo GetNextAnimatorStateInfo(int /*layer*/) const { return {}; }
    bool IsInTransition(int /*layer*/) const { return false; }
    bool HasState(int layer, std::string_view stateName) const;
    bool HasState(int layer, int stateHash) const;

    // Switches a layer to a state ("State" or "Layer.State") at a normalised time. Layer -1 picks
    // the first layer that has the state. Unknown states log a warning and change nothing.
    void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0);
    void Play(int stateHash, int layer = 0, float normalizedTime = 0);
    // As Play: no blending is modelled.
    void CrossFade(std::string_view stateName, float /*duration*/, int layer = -1, float normalizedTime = 0) {
        Play(stateName, layer, normalizedTime);
    }

    // Back to the controller's defaults: parameters, layer weights and default states.
    void Rebind();
    // Advances by `deltaTime` seconds now.
    void Update(float deltaTime);

    AnimatorUpdateMode UpdateMode() const { return _updateMode; }
    void SetUpdateMode(AnimatorUpdateMode mode) { _updateMode = mode; }
    AnimatorCullingMode CullingMode() const { return _cullingMode; }
    void SetCullingMode(AnimatorCullingMode mode) { _cullingMode = mode; }
    bool ApplyRootMotion() const { return _applyRootMotion; }
    void SetApplyRootMotion(bool v) { _applyRootMotion = v; }
    // Without it, re-enabling the animator starts over from the defaults.
    bool KeepAnimatorStateOnDisable() const { return _keepStateOnDisable; }
    void SetKeepAnimatorStateOnDisable(bool v) { _keepStateOnDisable = v; }

    // Behaviours of a state (by short name) on one layer, or on any layer with -1.
    void AddStateBehaviour(std::string stateName, std::shared_ptr<AnimatorStateBehaviour> behaviour,
                           int layer = -1);
    template <class T>
    T* GetBehaviour() const {
        for (const auto& b : _behaviours)
            if (auto* t = dynamic_cast<T*>(b.behaviour.get())) return t;
        return nullptr;
    }

    StateHandler stateEntered;
    StateHandler stateExited;

    void WhenEnabled() override;
    void EachFrame() override;
    void EachFixedStep() override;

private:
    struct ParamValue {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct LayerRuntime {
        int state = -1;
        float time = 0;
        float weight = 1;
        bool fresh = true;          // the state's start counts as crossed (events at its offset fire)
        bool pendingEnter = false;  // entered by a reset; callbacks wait for the next update
    };
    struct AttachedBehaviour {
        std::string state;
        int layer;
        std::shared_ptr<AnimatorStateBehaviour> behaviour;
    };

    int ParamIndex(std::string_view name, AnimatorControllerParameterType type, const char* what) const;
    int ParamIndexByHash(int id, AnimatorControllerParameterType type, const char* what) const;
    bool ConditionsHold(const AnimatorTransitionData& t) const;
    void ConsumeTriggers(const AnimatorTransitionData& t);
    AnimatorStateInfo Info(int layer) const;
    // Returns false when the animator went away or the layer changed state during callbacks.
    bool Enter(int layer, int state, float normalizedTime);
    void Exit(int layer);
    void NotifyBehaviours(int layer, int which);
    void UpdateLayer(int layer, float deltaTime);
    int FindStateInLayer(int layer, std::string_view stateName) const;

    std::shared_ptr<const AnimatorController> _controller;
    std::vector<ParamValue> _params;
    std::vector<LayerRuntime> _layers;
    std::vector<AttachedBehaviour> _behaviours;
    float _speed = 1;
    AnimatorUpdateMode _updateMode = AnimatorUpdateMode::Normal;
    AnimatorCullingMode _cullingMode = AnimatorCullingMode::AlwaysAnimate;
    bool _applyRootMotion = false;
    bool _keepStateOnDisable = false;
    bool _initialized = false;
};

}  // namespace engine
