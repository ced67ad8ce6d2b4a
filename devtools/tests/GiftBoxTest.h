#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/json/OrderedMap.h"
#include "meta/ui/GiftBoxUI.h"
#include "meta/ui/InventoryPanelUI.h"

namespace session {
class DataSpendable;
}

namespace devtools {

// Plays the new player's gift box over an inventory of test groups: once the box is tapped, its
// spendables fly one by one to the inventory's fly-in target, and the box fades out at the end.
class GiftBoxTest : public engine::Component {
public:
    static constexpr const char* SceneName = "GiftBoxTest";
    static void Register();

    // Set in the test scene.
    engine::Ref<meta::GiftBoxUI> UIGiftBoxTemplate;
    engine::Ref<meta::InventoryPanelUI> UIInventoryPanelTemplate;
    // Group title to its spendables, in order.
    engine::OrderedMap<std::string, std::vector<std::shared_ptr<session::DataSpendable>>> Spendables;

    engine::Ref<meta::GiftBoxUI> _uiGiftBox;

protected:
    void WhenStarted() override;

private:
    engine::Routine Begin();
    void DoGiftboxAnimationCompleted();
};

}  // namespace devtools
