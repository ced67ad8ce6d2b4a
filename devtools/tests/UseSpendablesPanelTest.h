#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "location/ui/UseSpendablesPanelUI.h"

namespace session {
class DataSpendable;
}

namespace devtools {

// Shows the row of throwable spendables built from the scene's spendables and counts.
class UseSpendablesPanelTest : public engine::Component {
public:
    static constexpr const char* SceneName = "UseSpendablesPanelTest";
    static void Register();

    // Set in the test scene.
    engine::Ref<location::UseSpendablesPanelUI> UseSpendablesPanelTemplate;
    std::vector<std::shared_ptr<session::DataSpendable>> SpendablesData;
    std::vector<int> SpendablesCount;

    engine::Ref<location::UseSpendablesPanelUI> _useSpendablesPanel;

protected:
    void WhenStarted() override;
};

}  // namespace devtools
