/*
 * Registers builder functions under template keys; a builder receives a root object and fits it
 * with components, child parts and default values. BuildDemon serves the plain demon and the
 * monster variants alike, and the key it gets selects the animator, look and jump curve. The
 * builders hold their own copies of the content pointers and lists, so they do not depend on the
 * DemonTemplateData passed at registration. The soldier and its rock are tied together by the
 * template key "Rock".
 */
#include "chapters/core/DemonTemplates.h"


#include <string>

#include "chapters/core/BreakableFXController.h"
#include "chapters/core/ChapterLooks.h"
#include "chapters/core/ChapterTemplateValues.h"
#include "chapters/core/Demon.h"
#include "chapters/core/MonkeySoldier.h"
#include "chapters/core/abilities/LightningBoltSpendableAbility.h"
#include "chapters/data/NiraConstants.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "location/core/BehaviorOneHitKill.h"

namespace chapters {

namespace {

// Parents the new object before placing it, so `position` is read in the parent's space; left out,
// the part sits at the parent's origin.
engine::SceneObject* Part(engine::SceneObject& parent, const std::string& name, engine::Vector3 position = {}) {
    engine::SceneObject* o = engine::SceneObject::Create(name);
    o->GetTransform()->SetParent(parent.GetTransform(), false);
    o->GetTransform()->SetLocalPosition(position);
    return o;
}

// A null `monster` gives the plain demon. The root carries the logic, sound and outer trigger,
// "Body" carries the mesh, and "DemonChild" below it carries the smaller trigger that takes hits.
void BuildDemon(const std::string& key, engine::SceneObject& root,
                const std::shared_ptr<const engine::AnimatorController>& graph, const std::shared_ptr<Monster>& monster,
                const std::vector<location::CharacterBehavior::WeaponTypes>& killedBy) {
    if (auto g = TemplateAnimator(key, graph)) root.AddComponent<engine::Animator>()->SetController(g);
    auto* attackSound = root.AddComponent<engine::AudioSource>();
    auto* collider = root.AddComponent<engine::SphereCollider>();
    collider->SetIsTrigger(true);
    engine::SceneObject* body = Part(root, "Body", {0, 1, 0});
    body->AddComponent<MovementChild>();
    auto* geometry = body->AddComponent<engine::MeshRenderer>();
    // The body's wobble keeps it at the demon's feet, so its look sits on them rather than around
    // them (half in the ground).
    geometry->SetLocalBounds(engine::Bounds({0, 0.3f, 0}, {0.6f, 0.6f, 0.6f}));
    ChapterLooks::FitToBounds(*geometry, *engine::Mesh::CreateSphere(), ChapterLooks::Demon(key));
    // The hit part hangs under the body, not the root, so it follows the body's own movement and
    // stays on what the player sees.
    engine::SceneObject* hit = Part(*body, "DemonChild");
    hit->SetTag("Target");
    auto* hitCollider = hit->AddComponent<engine::SphereCollider>();
    hitCollider->SetRadius(0.4f);
    hitCollider->SetIsTrigger(true);
    hit->AddComponent<DemonChild>();
    auto* demon = root.AddComponent<Demon>();
    demon->_monster = monster;
    if (!killedBy.empty()) {
        auto* kill = root.AddComponent<location::BehaviorOneHitKill>();
        kill->_susceptibleTo = killedBy;
        // Adding the component is not enough: the demon also gets it in its own behaviour list.
        demon->_behaviors._characterBehavior.emplace_back(kill);
    }
    demon->_collider = collider;
    demon->audio_attack = attackSound;
    demon->Renderers_Geometry = {geometry};
    demon->Colliders = {hitCollider};
    // The default curve falls from 0.05 through 0 at half time to -0.05 at the end. It is filled
    // before TemplateCurve receives it together with the key.
    demon->jumpCurve.AddKey(0, 0.05f);
    demon->jumpCurve.AddKey(0.5f, 0);
    demon->jumpCurve.AddKey(1, -0.05f);
    TemplateCurve(key, "jumpCurve", demon->jumpCurve);
}

// Shared by the spawn, death and self-destruct effects, which differ here by their key alone.
void BuildBurst(engine::SceneObject& root) { root.AddComponent<engine::ParticleSystem>(); }

// The effect sits on a child slightly below and in front of the root, and the ability on the root
// drives it through FXController. The weight rises from 0 to 1, while the arc is 0 at both ends
// and peaks at 0.3 halfway, so the bolt stays pinned to its two end points.
void BuildLightningBolt(engine::SceneObject& root) {
    engine::SceneObject* effect = Part(root, "LightningBoltFX", {0, -0.2f, 0.5f});
    auto* fx = effect->AddComponent<LightningBoltFXController>();
    fx->weightCurve.AddKey(0, 0);
    fx->weightCurve.AddKey(1, 1);
    fx->arcingDistance.AddKey(0, 0);
    fx->arcingDistance.AddKey(0.5f, 0.3f);
    fx->arcingDistance.AddKey(1, 0);
    fx->minWidthOverTime.AddKey(0, 0.5f);
    fx->maxWidthOverTime.AddKey(0, 1);
    for (int i = 0; i < 3; ++i) {
        auto* line = Part(*effect, "Line" + std::to_string(i + 1))->AddComponent<engine::LineRenderer>();
        // The lines start disabled, so a fresh bolt shows none of them until something enables
        // them. They are stored in the order Line1, Line2, Line3.
        line->SetEnabled(false);
        fx->lines.push_back(line);
    }
    fx->impactSparks = Part(*effect, "ImpactSparks")->AddComponent<engine::ParticleSystem>();
    effect->AddComponent<engine::AudioSource>();
    root.AddComponent<LightningBoltSpendableAbility>()->FXController = fx;
}

}  // namespace

// RegisterDemonTemplates calls this as well, so a chapter that registers the demons needs no call
// of its own.
void RegisterLightningBoltTemplate() {
    engine::Engine::Current().GetTemplates().Register(NiraConstants::FactoryTypes::Spendables::LightningBolt,
                                                      BuildLightningBolt);
}

void RegisterDemonTemplates(const DemonTemplateData& data) {
    engine::Templates& templates = engine::Engine::Current().GetTemplates();
    // Local copies for the builders to capture by value: they run later, when `data` may no longer
    // exist.
    auto demonGraph = data.demonAnimator;
    auto killedBy = data.killedBy;
    templates.Register(NiraConstants::FactoryTypes::Characters::Demon,
                       [demonGraph, killedBy](engine::SceneObject& root) {
                           BuildDemon(NiraConstants::FactoryTypes::Characters::Demon, root, demonGraph, nullptr, killedBy);
                       });
    for (const std::shared_ptr<Monster>& monster : data.monsters) {
        // A missing monster or an empty id offers no key to register under, so it is skipped and
        // the rest still register.
        if (!monster || monster->Id.empty()) continue;
        // The builder keeps the monster alive through its shared pointer, and the demons built
        // from it share that one object rather than a copy.
        templates.Register(monster->Id, [demonGraph, monster, killedBy](engine::SceneObject& root) {
            BuildDemon(monster->Id, root, demonGraph, monster, killedBy);
        });
    }

    auto soldierGraph = data.soldierAnimator;
    templates.Register(NiraConstants::FactoryTypes::Characters::MonkeySoldier, [soldierGraph](engine::SceneObject& root) {
        if (auto g = TemplateAnimator(NiraConstants::FactoryTypes::Characters::MonkeySoldier, soldierGraph))
            root.AddComponent<engine::Animator>()->SetController(g);
        root.AddComponent<engine::AudioSource>();
        auto* collider = root.AddComponent<engine::BoxCollider>();
        collider->SetIsTrigger(true);
        // Height 1.2 is the top of the figure below: its centre at 0.6 plus half its height of
        // 1.2. Change the two together, or the rock floats above the figure or sinks into it.
        engine::SceneObject* rockRoot = Part(root, "RockRoot", {0, 1.2f, 0.3f});
        // A figure up to where it holds its rock.
        ChapterLooks::AddStandIn(root, *engine::Mesh::CreateCapsule(),
                                 engine::Bounds({0, 0.6f, 0}, {0.45f, 1.2f, 0.45f}), ChapterLooks::Soldier);
        auto* soldier = root.AddComponent<MonkeySoldier>();
        soldier->_collider = collider;
        soldier->rockRoot = rockRoot->GetTransform();
        // Must match the key of the rock template registered below, since the soldier instantiates
        // its rock by this string.
        soldier->rockTemplates = {"Rock"};
    });
    templates.Register("Rock", [](engine::SceneObject& root) {
        auto* renderer = root.AddComponent<engine::MeshRenderer>();
        renderer->SetLocalBounds(engine::Bounds({0, 0, 0}, {0.3f, 0.3f, 0.3f}));
        ChapterLooks::FitToBounds(*renderer, *engine::Mesh::CreateSphere(), ChapterLooks::Rock);
        // The soldier's BurstRock looks for this component on the rock; without it the rock makes
        // its breaking sound but does not explode.
        root.AddComponent<BreakableFXController>()->renderer_Main = renderer;
    });

    RegisterLightningBoltTemplate();

    templates.Register(NiraConstants::FactoryTypes::Particles::DemonSpawn, BuildBurst);
    templates.Register(NiraConstants::FactoryTypes::Particles::DemonDeath, BuildBurst);
    templates.Register(NiraConstants::FactoryTypes::Particles::DemonSelfDestruct, BuildBurst);
}

}  // namespace chapters
