#pragma once

namespace chapters {

// Physics layers of the chapter templates. Proximity volumes (the heroine's reach) stand on the
// engine's "Ignore Raycast" layer; bows and their arrows on a layer of their own that does not
// meet it, so an arrow flies through the heroine's reach to what it was shot at. Every other
// object, demons included, stays on the default layer and meets both.
constexpr int ProximityVolumeLayer = 2;
constexpr int ArrowLayer = 8;

// Registers the builders of the ability templates by key: the projectiles the factories make
// ("Fireball", "Iceball", "FireballDeathFX"), the bow with its arrow and trajectory ("BowArrow",
// "Arrow", "ArrowTrajectory") and the effects that sit in front of the camera ("Shield",
// "Lens", "Chakra"), and names the arrows' layer and keeps it apart from the proximity volumes'.
void RegisterAbilityTemplates();

}  // namespace chapters
