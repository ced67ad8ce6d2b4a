#pragma once
#include <string>
#include <vector>

#include "chapters/core/ActionGraph.h"
#include "chapters/core/Demon.h"
#include "chapters/core/MonkeySoldier.h"
#include "chapters/core/abilities/IShieldSpendableAbility.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"

namespace chapters::test {

inline engine::EngineOptions Options() { return engine::test::QuietOptions(); }

// A graph whose action states last one second each and end in place (no way back), so a test
// reads their progress as seconds since the trigger.
inline std::string ActionGraph(const std::vector<std::string>& bools, const std::vector<std::string>& actions) {
    return ActionGraphJson(bools, actions);
}

inline engine::Animator* AddAnimator(engine::SceneObject* o, const std::string& graph) {
    auto* animator = o->AddComponent<engine::Animator>();
    animator->SetController(*engine::AnimatorController::FromJson(graph));
    return animator;
}

// A demon as the template builds it: a hovering body, a hit part, optionally an animator.
inline Demon* MakeDemon(const std::string& name, bool withAnimator = false) {
    engine::SceneObject* root = engine::SceneObject::Create(name);
    engine::SceneObject* body = engine::SceneObject::Create("Body");
    body->GetTransform()->SetParent(root->GetTransform(), false);
    body->AddComponent<MovementChild>();
    engine::SceneObject* hit = engine::SceneObject::Create("Hit");
    hit->GetTransform()->SetParent(root->GetTransform(), false);
    hit->AddComponent<DemonChild>();
    if (withAnimator) AddAnimator(root, ActionGraph({"Fly", "Walk", "Crawl", "ClimbTree"}, {"Attack", "Leap"}));
    return root->AddComponent<Demon>();
}

inline MonkeySoldier* MakeSoldier(const std::string& name, bool withAnimator = true) {
    engine::SceneObject* root = engine::SceneObject::Create(name);
    engine::SceneObject* rockRoot = engine::SceneObject::Create("RockRoot");
    rockRoot->GetTransform()->SetParent(root->GetTransform(), false);
    if (withAnimator) AddAnimator(root, ActionGraph({"Walk", "Run"}, {"LiftRock", "ThrowRockLeft", "ThrowRockRight", "Die"}));
    auto* soldier = root->AddComponent<MonkeySoldier>();
    soldier->rockRoot = rockRoot->GetTransform();
    return soldier;
}

// A shield that answers as told and counts the blows it was asked about.
class TestShield : public engine::Component, public IShieldSpendableAbility {
public:
    bool blocks = true;
    int asked = 0;
    bool IsRaised() const override { return blocks; }
    bool TryBlock() override {
        ++asked;
        return blocks;
    }
};

}  // namespace chapters::test
