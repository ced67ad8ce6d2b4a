#pragma once
#include "location/core/CharacterBehavior.h"
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AnimatorController;
}

namespace chapters {

class Monster;

// What the demons' and soldiers' templates take from content: their animator graphs (with the
// states, triggers and booleans they use) and the monster kinds, one demon variant per kind.
// Without a graph a character is built without an animator.
struct DemonTemplateData {
    std::shared_ptr<const engine::AnimatorController> demonAnimator;
    std::shared_ptr<const engine::AnimatorController> soldierAnimator;
    std::vector<std::shared_ptr<Monster>> monsters;
    // The weapons that kill a demon at one hit; none leaves the demons without a behaviour.
    std::vector<location::CharacterBehavior::WeaponTypes> killedBy;
};

// Registers "Demon" and one demon template per monster id (a demon with its hovering body, its
// geometry and its hit part tagged "Target"; the chapters add the behaviours), "MonkeySoldier"
// (with its rock root and collider), "Rock" (a breakable rock), the lightning bolt "LightningBolt"
// (the ability with its effect of three lines and sparks) and the demon spawn, death and
// self-destruct effects (a particle burst each).
void RegisterDemonTemplates(const DemonTemplateData& data);
// Registers only "LightningBolt", for the chapters that give the player the bolt without demons.
void RegisterLightningBoltTemplate();

}  // namespace chapters
