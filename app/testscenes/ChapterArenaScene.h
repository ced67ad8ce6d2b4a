#pragma once
#include <vector>

#include "chapters/core/DemonManager.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace chapters {
class FireballSpendableAbility;
class Nira;
class Player;
}  // namespace chapters

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace app::testscenes {

// The arena's demons: each spawn takes a demon from the pool to the first point of a lane drawn
// at random and sends it along the lane's points to its target.
class ChapterArenaDemons : public chapters::DemonManager {
public:
    engine::Ref<engine::Transform> target;
    // Whose kills earn the kill popup: its own and those of the shots it owns.
    engine::Ref<chapters::Player> player;

    void Spawn() override;
    void DoKilled(location::IInteractable* interactable, location::IInteractable* other) override;
};

// "tests/ChapterArena": the heroine walking her waypoints, a demon manager with two lanes, three
// soldiers, two breakable props and the Lens, with a driver that speaks one line at start and
// fires the player's fireball from the camera at each touch.
class ChapterArenaScene : public engine::Component {
public:
    static constexpr const char* SceneName = "tests/ChapterArena";
    static constexpr const char* Line = "Stay close, the demons are coming!";
    static void Register();

    engine::Ref<engine::Camera> camera;
    engine::Ref<chapters::Player> player;
    engine::Ref<chapters::Nira> nira;
    engine::Ref<chapters::FireballSpendableAbility> fireball;
    std::vector<engine::Ref<engine::Transform>> waypoints;

protected:
    void WhenStarted() override;
    void EachFrame() override;

private:
    engine::Routine Walk();
};

}  // namespace app::testscenes
