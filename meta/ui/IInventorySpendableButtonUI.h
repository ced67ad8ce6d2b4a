/*
 * An abstract button that pairs a string id with a picture and an amount, so a panel can fill it,
 * enable it and listen to it without knowing the concrete class. A click hands the listener the
 * button itself, from which the id and the amount can be read back.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/core/Delegate.h"

namespace engine {
class RectTransform;
class Texture2D;
}  // namespace engine

namespace meta {

// One spendable button of the inventory, as the panel talks to it.
class IInventorySpendableButtonUI {
public:
    using ClickHandler = engine::Delegate<void(IInventorySpendableButtonUI*)>;

    virtual ~IInventorySpendableButtonUI() = default;
    virtual void AddOnClick(ClickHandler handler) = 0;
    virtual void RemoveOnClick(const ClickHandler& handler) = 0;
    virtual const std::string& Id() const = 0;
    virtual void SetId(const std::string& id) = 0;
    virtual void ImageSet(std::shared_ptr<engine::Texture2D> texture) = 0;
    virtual void AmountSet(int amount) = 0;
    virtual int AmountGet() const = 0;
    virtual engine::RectTransform* RectTransform() const = 0;
    virtual void SetInteractable(bool interactable) = 0;
    virtual bool IsInteractable() const = 0;
};

}  // namespace meta
