#pragma once
#include <memory>
#include <string>

#include "core/ui/panels/IBaseUI.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/json/OrderedMap.h"

namespace engine {
class PointerEventData;
class RectTransform;
class Sprite;
}  // namespace engine

namespace location {

// One icon of the spendable bar. The callbacks are settable: assigning replaces the handler.
class IUISpendableIcon : public virtual core::IBaseUI {
public:
    IUISpendableIcon() = default;
    IUISpendableIcon(const IUISpendableIcon&) = default;

    engine::Delegate<void(IUISpendableIcon*)> OnClick;
    engine::Delegate<void(IUISpendableIcon*)> OnFocus;
    engine::Delegate<void(IUISpendableIcon*)> OnUnfocus;
    // The ability type name of the icon.
    engine::Delegate<void(const std::string&)> OnPreExecute;
    engine::Delegate<void(const std::string&)> OnTryExecute;
    // The remaining fraction of the stock, while focused.
    engine::Delegate<void(float)> OnUpdateRadialFill;
    engine::Delegate<void(engine::PointerEventData&)> OnDragBegin;
    engine::Delegate<void(engine::PointerEventData&)> OnDragEnd;

    // "" in the base; the ability type name in the chapter icons.
    virtual std::string SpendableAbilityType() const = 0;
    virtual void Init(const std::string& id, int startCount, const std::string& spendableName,
                      bool enableText) = 0;
    virtual void SetCount(int count) = 0;
    // 0 (far from the middle) to 1 (in the middle); at or above the threshold the icon is focused.
    virtual void SetFocusAmount(float amount) = 0;
    virtual void SetSpendableImage(std::shared_ptr<engine::Sprite> sprite) = 0;
    virtual int GetCount() const = 0;
    virtual engine::RectTransform* GetRectTransform() const = 0;
    virtual std::string GetId() const = 0;
};

// Spendable id -> icon, in the bar's order.
using SpendableIconTable = engine::OrderedMap<std::string, engine::Ref<IUISpendableIcon>>;

}  // namespace location
