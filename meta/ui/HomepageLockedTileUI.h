#pragma once
#include "meta/ui/HomepageTileUI.h"

namespace meta {

// The reduced tile of a locked collectible: its title alone.
class HomepageLockedTileUI : public HomepageTileUI {
public:
    static HomepageLockedTileUI* CreateTemplate(engine::Transform* parent);

    void Render(const Parameters& parameters) override;
};

}  // namespace meta
