#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/ui/InsufficientSpendablesPackItemUI.h"
#include "meta/ui/SelectionPanelUI.h"
#include "meta/ui/SpendableIconUI.h"

namespace engine {
class Sprite;
}

namespace meta {

// The sheet that tells the player which spendables an item lacks and, online, offers packs of
// them for coins. Its one way out is the back-to-homepage button.
class InsufficientSpendablesPanelUI : public SelectionPanelUI {
public:
    struct Parameters {
        std::string ItemName;
        // (icon, held enough) per required spendable, in order.
        std::vector<std::pair<std::shared_ptr<engine::Sprite>, bool>> Spendables;
        std::optional<std::vector<InsufficientSpendablesPackItemUI::Parameters>> Packs;

        Parameters() = default;
        Parameters(std::string itemName,
                   std::vector<std::pair<std::shared_ptr<engine::Sprite>, bool>> spendables,
                   std::optional<std::vector<InsufficientSpendablesPackItemUI::Parameters>> packs)
            : ItemName(std::move(itemName)), Spendables(std::move(spendables)), Packs(std::move(packs)) {}
    };

    static InsufficientSpendablesPanelUI* Create(engine::Transform* parent);

    engine::Ref<SpendableIconUI> spendableIconTemplate;
    engine::Ref<InsufficientSpendablesPackItemUI> _packItemTemplate;
    engine::Ref<engine::RectTransform> _panelBody;
    engine::Ref<engine::Transform> spendablesContainer;
    engine::Ref<engine::Transform> packsContainer;
    engine::Ref<engine::Text> text_itemName;
    engine::Ref<engine::Text> text_insufficientTokens;
    engine::Ref<engine::Text> text_backToHomepage;
    engine::Ref<engine::Button> button_backToHomepage;
    std::vector<engine::Ref<engine::SceneObject>> _offlineDisabled;
    float _offlinePanelHeight = 560;
    float _onlinePanelHeight = 1100;

    // Raised once the sheet has slid down after a back-to-homepage tap.
    engine::Delegate<void()> OnClickBackToHomepage;
    // Set by the owner; called with a pack's id (the sheet stays open).
    engine::Delegate<void(const std::string&)> OnImpulsePackSelected;

    void Setup() override;
    void Cleanup() override;
    // This sheet's close button does nothing.
    void DoCloseButtonClick() override {}
    // The online variant: the packs area shown; with `Packs` the pack rows are rebuilt, without
    // them the earlier rows stay.
    virtual void Init(const Parameters& parameters);
    // The offline variant: the packs area hidden.
    virtual void InitOffline(const Parameters& parameters);
    virtual void Localize(const std::string& message);
    virtual void DoClickBackToHomepage();

    std::vector<SpendableIconUI*> Icons() const;
    std::vector<InsufficientSpendablesPackItemUI*> PackItems() const;

private:
    void Fill(const Parameters& parameters);
    void SetBodyHeight(float height);
    void DoSelectImpulsePack(const std::string& packId);
};

}  // namespace meta
