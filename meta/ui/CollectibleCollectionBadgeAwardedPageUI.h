#pragma once
#include <memory>
#include <string>
#include <vector>

#include "meta/ui/CollectibleCollectionPageUI.h"

namespace engine {
class Text;
class Texture2D;
}  // namespace engine

namespace meta {

// One awarded badge as the flow shows it (`CollectibleCollectionFlowUI::BadgeData`).
struct CollectibleCollectionBadgeData {
    std::shared_ptr<engine::Texture2D> Texture;
    std::string Message;
};

// The flow's last page when badges were awarded: the player's name, the badges side by side and
// their names joined.
class CollectibleCollectionBadgeAwardedPageUI : public CollectibleCollectionPageUI {
public:
    engine::Ref<engine::Text> _usernameText;
    engine::Ref<engine::Transform> _badgesContainer;
    engine::Ref<engine::Text> _badgeTitleText;

    static CollectibleCollectionBadgeAwardedPageUI* Create(engine::Transform* parent);

    // Rebuilds the badges: "badge{i}" 60 units right of the one before, each drawn behind the
    // earlier ones.
    void Init(const std::string& username, const std::vector<CollectibleCollectionBadgeData>& badges);
};

}  // namespace meta
