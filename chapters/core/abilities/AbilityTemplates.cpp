/*
 * Registers the builders that assemble ability objects, each under a template key. A builder gets
 * a root object, adds components and named children to it, and wires those into the fields of the
 * controller it creates. Values that can be tuned get a default first and are then offered to the
 * template value lookups. The bow refers to its arrow and trajectory line by key, so those strings
 * must match their registrations. Registration has to run before anything instantiates these keys.
 */
#include "chapters/core/abilities/AbilityTemplates.h"

#include <string>

#include "chapters/core/ChapterLooks.h"
#include "chapters/core/ChapterTemplateValues.h"
#include "chapters/core/abilities/ArrowFXController.h"
#include "chapters/core/abilities/BowFXController.h"
#include "chapters/core/abilities/ChakraFXController.h"
#include "chapters/core/abilities/Fireball.h"
#include "chapters/core/abilities/IceFXController.h"
#include "chapters/core/abilities/Iceball.h"
#include "chapters/core/abilities/LensFXController.h"
#include "chapters/core/abilities/ShieldFXController.h"
#include "chapters/data/NiraConstants.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/LayerMask.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/StandInLook.h"
#include "engine/render/TrailRenderer.h"

namespace chapters {

namespace {
using Spendables = NiraConstants::FactoryTypes::Spendables;
// Sets both the trigger sphere and the drawn ball, so the two change together.
constexpr float kProjectileRadius = 0.15f;
constexpr float kDeathFxLifetime = 1.0f;

// Returns the child so that a builder can add a component to it and store the result in one
// expression.
engine::SceneObject* Child(engine::SceneObject& parent, const std::string& name) {
    engine::SceneObject* child = engine::SceneObject::Create(name);
    child->GetTransform()->SetParent(parent.GetTransform(), false);
    return child;
}

// A projectile: a small trigger sphere on a kinematic body that the flight moves, with its sound,
// drawn as a ball the size of its sphere.
template <class T>
T* BuildProjectile(engine::SceneObject& root, engine::Color look) {
    auto* sphere = root.AddComponent<engine::SphereCollider>();
    sphere->SetIsTrigger(true);
    sphere->SetRadius(kProjectileRadius);
    // The bounds take full sizes, so the radius is doubled: 0.15 gives a ball 0.3 across, matching
    // the trigger.
    engine::GiveStandInLook(
        root,
        engine::FitMeshToBounds(*engine::Mesh::CreateSphere(),
                                engine::Bounds({}, engine::Vector3::One() * (2 * kProjectileRadius))),
        look);
    auto* body = root.AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    auto* projectile = root.AddComponent<T>();
    // Any type built here needs an accessible _audioSource member that takes this component.
    projectile->_audioSource = root.AddComponent<engine::AudioSource>();
    return projectile;
}
}  // namespace

void RegisterAbilityTemplates() {
    engine::Templates& templates = engine::Engine::Current().GetTemplates();
    engine::LayerMask::SetLayerName(ArrowLayer, "Arrows");
    // Arrows pass through proximity volumes without contact; otherwise such a volume could count
    // as something an arrow has struck.
    engine::Physics::IgnoreLayerCollision(ArrowLayer, ProximityVolumeLayer, true);
    templates.Register(Spendables::Fireball, [](engine::SceneObject& root) {
        BuildProjectile<Fireball>(root, ChapterLooks::Fireball);
    });
    templates.Register(Spendables::Iceball, [](engine::SceneObject& root) {
        auto* iceball = BuildProjectile<Iceball>(root, ChapterLooks::Iceball);
        auto* fx = root.AddComponent<IceFXController>();
        fx->emitter_Snowflakes = Child(root, "Snowflakes")->AddComponent<engine::ParticleSystem>();
        fx->emitter_IdleSnowflakes = Child(root, "IdleSnowflakes")->AddComponent<engine::ParticleSystem>();
        fx->emitter_Condensation = Child(root, "Condensation")->AddComponent<engine::ParticleSystem>();
        fx->emitter_Impact = Child(root, "Impact")->AddComponent<engine::ParticleSystem>();
        // Of the iceball's four emitters only the impact one carries this stop action, so its
        // object goes away when the burst has finished.
        fx->emitter_Impact->SetStopAction(engine::ParticleSystemStopAction::Destroy);
        fx->renderer_Trail = Child(root, "Trail")->AddComponent<engine::TrailRenderer>();
        // Projectile and effects are separate components on one root, and this link lets the
        // projectile reach its effects.
        iceball->fxController = fx;
    });
    templates.Register(NiraConstants::FactoryTypes::Particles::FireballDeath, [](engine::SceneObject& root) {
        root.AddComponent<engine::ParticleSystem>()->SetStopAction(engine::ParticleSystemStopAction::Destroy);
        // A second way to end besides the stop action above: the object goes after 1 second even
        // if its particles have not stopped.
        engine::Destroy(&root, kDeathFxLifetime);
    });
    templates.Register("Arrow", [](engine::SceneObject& root) {
        // The layer is what brings the arrow under the collision exception set at the top of this
        // function.
        root.SetLayer(ArrowLayer);
        auto* body = root.AddComponent<engine::Rigidbody>();
        body->SetIsKinematic(true);
        auto* arrow = root.AddComponent<ArrowFXController>();
        // A shaft along its flight.
        ChapterLooks::AddStandIn(root, *engine::Mesh::CreateCylinder(),
                                 engine::Bounds({}, {0.04f, 0.04f, 0.7f}), ChapterLooks::Arrow);
        arrow->renderer_Glow = Child(root, "Glow")->AddComponent<engine::MeshRenderer>();
        arrow->particles_ImpactBurst = Child(root, "ImpactBurst")->AddComponent<engine::ParticleSystem>();
        // This field takes a list, here with a single system, whereas the impact burst is one
        // system.
        arrow->particles_Explosion = {Child(root, "Explosion")->AddComponent<engine::ParticleSystem>()};
    });
    templates.Register("ArrowTrajectory", [](engine::SceneObject& root) { root.AddComponent<engine::LineRenderer>(); });
    templates.Register(Spendables::BowArrow, [](engine::SceneObject& root) {
        // Its trajectory line looks ahead on the arrows' layer too.
        root.SetLayer(ArrowLayer);
        engine::SceneObject* relaxed = Child(root, "ArrowPosRelaxed");
        engine::SceneObject* pulled = Child(root, "ArrowPosPulled");
        // The relaxed mark keeps its default place, and the pulled one lies 0.3 behind it along
        // the bow's z axis.
        pulled->GetTransform()->SetLocalPosition({0, 0, -0.3f});
        root.AddComponent<engine::AudioSource>();
        auto* bow = root.AddComponent<BowFXController>();
        // These two keys must equal the ones the arrow and its line are registered under above.
        bow->template_Arrow = "Arrow";
        bow->template_Trajectory = "ArrowTrajectory";
        bow->transform_ArrowPosRelaxed = relaxed->GetTransform();
        bow->transform_ArrowPosPulled = pulled->GetTransform();
        // The defaults of 5 and 25 go in before the lookups are handed the fields; set afterwards,
        // they would overwrite whatever a lookup had stored.
        bow->MinShootStrength = 5;
        bow->MaxShootStrength = 25;
        TemplateNumber(Spendables::BowArrow, "MinShootStrength", bow->MinShootStrength);
        TemplateNumber(Spendables::BowArrow, "MaxShootStrength", bow->MaxShootStrength);
    });
    templates.Register(Spendables::Shield, [](engine::SceneObject& root) {
        engine::SceneObject* pivot = Child(root, "Pivot");
        // The mesh sits two levels down, so moving or turning the pivot carries the sub-pivot and
        // the shield with it.
        engine::SceneObject* subPivot = Child(*pivot, "SubPivot");
        root.AddComponent<engine::AudioSource>();
        auto* fx = root.AddComponent<ShieldFXController>();
        fx->transform_Pivot = pivot->GetTransform();
        fx->renderer_Shield = subPivot->AddComponent<engine::MeshRenderer>();
        fx->emitter_Explosion = Child(root, "Explosion")->AddComponent<engine::ParticleSystem>();
        // The controller is left disabled once its fields are wired, so a new shield starts out
        // inactive.
        fx->SetEnabled(false);
    });
    templates.Register(Spendables::Lens, [](engine::SceneObject& root) {
        root.AddComponent<engine::MeshRenderer>();
        root.AddComponent<engine::AudioSource>();
        auto* fx = root.AddComponent<LensFXController>();
        engine::SceneObject* frame = Child(root, "Frame");
        frame->AddComponent<engine::MeshRenderer>();
        engine::SceneObject* flare = Child(root, "Flare");
        flare->AddComponent<engine::MeshRenderer>();
        // The controller is given the transforms of the frame and the flare, not their renderers.
        fx->trans_Frame = frame->GetTransform();
        fx->trans_Flare = flare->GetTransform();
        // Each default curve is a straight line from 0 to 1, so an input of 0.25 gives 0.25. They
        // are set before the lookups below for the same reason as the bow's strengths.
        fx->RevealAlpha = engine::AnimationCurve::Linear(0, 0, 1, 1);
        fx->RevealScale = engine::AnimationCurve::Linear(0, 0, 1, 1);
        fx->RevealFlareAlpha = engine::AnimationCurve::Linear(0, 0, 1, 1);
        fx->FocusCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        TemplateCurve(Spendables::Lens, "RevealAlpha", fx->RevealAlpha);
        TemplateCurve(Spendables::Lens, "RevealScale", fx->RevealScale);
        TemplateCurve(Spendables::Lens, "RevealFlareAlpha", fx->RevealFlareAlpha);
        TemplateCurve(Spendables::Lens, "FocusCurve", fx->FocusCurve);
        fx->SetEnabled(false);
    });
    templates.Register(Spendables::Chakra, [](engine::SceneObject& root) {
        // The trigger and the visible disc share this child, so both follow its rotation. Trail
        // and impact hang on the root instead and do not turn with it.
        engine::SceneObject* spinned = Child(root, "Spinned");
        spinned->AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
        auto* fx = root.AddComponent<ChakraFXController>();
        // The look's renderer doubles as the controller's glow renderer. The cylinder is flattened
        // to a disc 0.6 across and 0.06 thick.
        fx->renderer_Glow = engine::GiveStandInLook(
            *spinned,
            engine::FitMeshToBounds(*engine::Mesh::CreateCylinder(), engine::Bounds({}, {0.6f, 0.06f, 0.6f})),
            ChapterLooks::Chakra);
        fx->renderer_Trail = Child(root, "Trail")->AddComponent<engine::TrailRenderer>();
        fx->particles_Impact = Child(root, "Impact")->AddComponent<engine::ParticleSystem>();
    });
}

}  // namespace chapters
