#pragma once
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "runner/data/ComboData.h"
#include "tutorials/InfiniteRunnerTutorialElement.h"

namespace runner {

enum class ComboChain : std::int32_t { Start = 0, Step = 1, Finish = 2 };

// What an object on the track is; the player's contact handling reads it.
class TrackObject : public engine::Component {
public:
    enum class TrackObjectType : std::int32_t {
        Obstacle = 0,
        Coin = 1,
        Tutorial = 2,
        Life = 3,
        PowerupSuperSpeed = 4,
        PowerupCoinMagnet = 5,
        SpeedLane = 6,
        Combo = 7,
        Projectile = 8,
    };
    using TutorialKind = tutorials::InfiniteRunnerTutorialElement::TutorialType;

    TrackObjectType Type = TrackObjectType::Obstacle;
    int TotalColumns = 1;
    int TotalRows = 1;
    std::vector<int> OccupationGrid;  // footprint inside the TotalRows x TotalColumns box
    TutorialKind TutorialType = TutorialKind::TUTORIAL_INFINITE_RUNNER_SWIPE_LEFT;
    runner::ComboChain ComboChain = runner::ComboChain::Start;
    std::shared_ptr<const runner::ComboData> ComboData;

    bool IsTutorial() const { return Type == TrackObjectType::Tutorial; }
    bool IsCombo() const { return Type == TrackObjectType::Combo; }
    bool IsComboStart() const { return IsCombo() && ComboChain == runner::ComboChain::Start; }

    // Every recorded child active again, back at its recorded local position.
    void ResetObject();

    void WhenCreated() override;
    // "OnSpawn": a coin puts its coins back.
    bool HandleMessage(std::string_view message, std::string_view argument) override;

private:
    std::vector<std::pair<engine::Ref<engine::Transform>, engine::Vector3>> _children;
};

}  // namespace runner
