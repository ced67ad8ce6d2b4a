#pragma once
#include <initializer_list>

namespace engine {
class Transform;
}

namespace chapters {

class NiraLocationGameplay;

// The player's abilities a chapter object may hold beside its fireball and potion.
enum class ChapterAbility { Iceball, Shield, BowArrow, Chakra, LightningBolt };

// Builds each of `abilities` under `parent` and hands it to the gameplay: the iceball with its
// factory and aim (it locks on a target in its cone, as the fireball does), the shield, the bow,
// the chakra and the lightning bolt with their effects (the gameplay puts the effects in front of
// the camera at set-up).
void AddChapterAbilities(NiraLocationGameplay& gameplay, engine::Transform* parent,
                         std::initializer_list<ChapterAbility> abilities);

}  // namespace chapters
