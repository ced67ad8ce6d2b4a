#pragma once
#include <vector>

#include "meta/ui/HomepageTileUI.h"

namespace meta {

// A tile whose count shows as a row of seven stars: star i is filled when i ≤ the count, so a
// count of 0 fills one and a negative count none.
class HomepageStarTileUI : public HomepageTileUI {
public:
    static constexpr int StarCount = 7;

    static HomepageStarTileUI* CreateTemplate(engine::Transform* parent);

    engine::Ref<engine::Transform> _starContainer;
    engine::Ref<engine::Image> _starTemplate;
    engine::Color _starFillColor{1, 0.8f, 0.2f, 1};
    engine::Color _starEmptyColor{0.3f, 0.3f, 0.3f, 1};
    std::vector<engine::Ref<engine::Image>> _stars;

    void Render(const Parameters& parameters) override;
};

}  // namespace meta
