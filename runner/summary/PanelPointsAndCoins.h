#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine
namespace host {
class LocString;
}

namespace runner {

// The points of a run and the coins they are worth, with how many points the next coin needs.
class PanelPointsAndCoins : public engine::Component {
public:
    PanelPointsAndCoins() = default;
    // A copy shares the labels' handles (remapped in a clone) and makes its texts at its own Setup.
    PanelPointsAndCoins(const PanelPointsAndCoins& other);
    ~PanelPointsAndCoins() override;

    // The panel's layout under `parent`: the amount, the coins line and the next-coin line.
    static PanelPointsAndCoins* Create(engine::Transform* parent);

    engine::Ref<engine::Text> _textPointsEarnedAmount;
    engine::Ref<engine::Text> _textCoinsEarnedMessage;
    engine::Ref<engine::Text> _textPointsToNextCoinMessage;

    void Setup();
    // Points per coin of 0 or less count as no coins at all (and no next coin to aim for).
    void InitData(int pointsCollected, int pointsRequiredForOneCoin);

private:
    std::unique_ptr<host::LocString> _locStringLeftToEarnMessage;
    std::unique_ptr<host::LocString> _locStringCoinsSummary;
};

}  // namespace runner
