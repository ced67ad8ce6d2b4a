#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/compat/DateTime.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace meta {

// One challenge on the stats panel's challenges tab.
class ChallengesTabSubpanelUI : public engine::Component {
public:
    struct ChallengeParameters {
        std::string DisplayName;
        std::string DisplayDescription;
        int Rank = 0;
        std::shared_ptr<engine::Sprite> ChallengeBadge;
        // The rewards as (count, sprite), in order; equal counts are kept apart.
        std::vector<std::pair<int, std::shared_ptr<engine::Sprite>>> Spendables;
        engine::Color BadgeEdgeColor = engine::Color::White();
        engine::compat::DateTime EndsAt;
        engine::compat::DateTime StartsAt;
    };

    static ChallengesTabSubpanelUI* Create(engine::Transform* parent, const ChallengeParameters& parameters);

    const ChallengeParameters& GetParameters() const { return _parameters; }

private:
    ChallengeParameters _parameters;
    engine::Ref<engine::Text> _name;
};

}  // namespace meta
