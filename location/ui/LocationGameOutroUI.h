#pragma once
#include <memory>

#include "backend/payloads/Payload.h"
#include "location/ui/ILocationGameOutroUI.h"
#include "location/ui/LocationGameUI.h"

namespace location {

// The outro panel: once shown, a signed-in player sees the data summary (the collectible
// transaction's answer kept as outro data); a guest's panel hides again at once.
class LocationGameOutroUI : public LocationGameUI, public ILocationGameOutroUI<backend::Payload> {
public:
    std::shared_ptr<backend::Payload> OutroData() const override { return _outroData; }
    void SetOutroData(std::shared_ptr<backend::Payload> payload) override { _outroData = std::move(payload); }

protected:
    virtual void ShowDataSummary();
    virtual void ShowDataSummaryDone();

    void PresentShowDone() override;

    std::shared_ptr<backend::Payload> _outroData;
};

}  // namespace location
