#pragma once
#include <memory>

#include "location/ui/ILocationGameUI.h"

namespace location {

// The outro panel: a location panel that keeps the data of the game's end (the collectible
// transaction's answer) to show in its summary.
template <class T>
class ILocationGameOutroUI : public virtual ILocationGameUI {
public:
    virtual std::shared_ptr<T> OutroData() const = 0;
    virtual void SetOutroData(std::shared_ptr<T> payload) = 0;
};

}  // namespace location
