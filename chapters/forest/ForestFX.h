/*
 * Declares the component that colours the cauldron, poses the progress herbs and shows the spoken
 * lines of the Forest. The references and state definitions are public and have to be filled
 * before first use, since the private preparation step reads them only once. Callers ask for a
 * state or a herb by number; routines then carry the change out over several frames. Chapter code
 * can use the enum, while users of the lens interface pass a plain int.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "chapters/core/abilities/ILensForest.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace core {
class AttachedSpeechBubble;
}
namespace engine {
class AudioSource;
class Material;
class ParticleSystem;
class Renderer;
class Transform;
}  // namespace engine

namespace chapters {

// The Forest's effects: the cauldron's colour states, the three progress herbs that show what is
// still missing, and the speech bubbles of the Monkey King and of the heroine.
class ForestFX : public engine::Component, public ILensForestFX {
public:
    // The values are indexes into `CauldronStateDefs`, so the two must be changed together.
    enum class CauldronStates { Idle = 0, Stage1 = 1, Stage2 = 2, Stage3 = 3, Win = 4, Lose = 5 };

    struct CauldronStateDef {
        engine::Color ColorA;
        engine::Color ColorB;
        engine::Color ColorOutline;
        void Lerp(const CauldronStateDef& from, const CauldronStateDef& to, float t);
    };

    // A pose in the local space of the herb's parent.
    struct ProgressHerbAnimStage {
        engine::Vector3 pos;
        engine::Vector3 scale;
        engine::Quaternion rot = engine::Quaternion::Identity();
        ProgressHerbAnimStage& LerpSelf(const ProgressHerbAnimStage& from, const ProgressHerbAnimStage& to, float f);
        void Apply(engine::Transform& t) const;
    };

    // Seconds the froth rises in the new colours before soup and bubbles start to change.
    static constexpr float FrothLead = 0.25f;

    engine::Ref<engine::AudioSource> _audioCauldronBubbles;
    engine::Ref<core::AttachedSpeechBubble> MonkeyKingSpeech;
    engine::Ref<core::AttachedSpeechBubble> NiraSpeech;
    engine::Ref<engine::Renderer> RendererCauldronSoup;
    engine::Ref<engine::ParticleSystem> psFroth;
    engine::Ref<engine::ParticleSystem> psBubbles;
    std::vector<engine::Ref<engine::Transform>> progressHerbs;
    // One per state, in the order of `CauldronStates`.
    std::vector<CauldronStateDef> CauldronStateDefs;

    void SayLineMonkeyKing(const std::string& text, float delay, float duration, float scale);
    void SayLineNira(const std::string& text, float delay, float duration, float scale);
    void HideMonkeyKingSpeechBubble();
    void HideNiraSpeechBubble();
    engine::Vector3 PotLocation() const;
    void ChangeCauldronStateTo(CauldronStates state);
    // The number is cast unchecked; one without a definition is logged when it is looked up and
    // changes nothing.
    void ChangeCauldronStateTo(int state) override { ChangeCauldronStateTo(static_cast<CauldronStates>(state)); }
    void ChangeCauldronStateWithDelayAfterCurrentFroth(CauldronStates state, float delay);
    void AnimatProgresseHerb(int index, float direction);

    const CauldronStateDef& CurrentCauldronStateDef() const { return _current; }
    // True from the start of the froth until the blend has reached its target; a change still
    // waiting for its delay does not count.
    bool IsChangingCauldron() const { return static_cast<bool>(ChangeCauldronCR); }

    void WhenStarted() override;

private:
    void Prepare();
    const CauldronStateDef* DefinitionOf(CauldronStates state) const;
    void ApplyCurrentState();
    void SetBubbleColours(engine::ParticleSystem* particles, const std::shared_ptr<engine::Material>& material,
                          const CauldronStateDef& def);
    engine::Routine ChangeCauldron(CauldronStateDef target);
    engine::Routine ChangeAfterCurrentFroth(CauldronStates state, float delay);
    engine::Routine AnimateProgressHerb(int index, float direction);

    bool _prepared = false;
    std::shared_ptr<engine::Material> matCauldronSoup;
    std::shared_ptr<engine::Material> matCauldronBubbles;
    std::shared_ptr<engine::Material> matCauldronFroth;
    // Set only while a cauldron change runs. The routine clears it at its end, and a new change
    // stops the old one through it.
    engine::RoutineHandle ChangeCauldronCR;
    // The poses the herbs had when first prepared, by the same index as `progressHerbs`.
    std::vector<ProgressHerbAnimStage> progHerbAnimsShown;
    ProgressHerbAnimStage progHerbAnimsHidden;
    // The colours of the last blend step, which may lie between two definitions. The next change
    // starts from them.
    CauldronStateDef _current;
};

}  // namespace chapters
