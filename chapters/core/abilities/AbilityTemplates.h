#pragma once

namespace chapters {

// Registers the builders of the ability templates by key: the projectiles the factories make
// ("Fireball", "Iceball", "FireballDeathFX"), the bow with its arrow and trajectory ("BowArrow",
// "Arrow", "ArrowTrajectory") and the effects that sit in front of the camera ("Shield",
// "Lens", "Chakra").
void RegisterAbilityTemplates();

}  // namespace chapters
