#pragma once
#include <cstdint>
#include <vector>

#include "backend/web/WebServiceEngineRequest.h"

namespace backend {

// GET whose body arrives chunk by chunk through PreallocatedBuffer; each chunk raises
// OnDataReceive (the buffer and the number of valid bytes). Nothing is kept.
class WebServiceEngineRequestGetStreamData : public WebServiceEngineRequest {
public:
    std::vector<uint8_t> PreallocatedBuffer = std::vector<uint8_t>(64 * 1024);
    engine::Delegate<void(const std::vector<uint8_t>& data, int length)> OnDataReceive;

protected:
    std::shared_ptr<engine::net::WebRequest> WebRequest() override;
    virtual void DoDataReceive(const std::vector<uint8_t>& data, int length);
    void ReleaseOutcomeCallbacks() override {
        WebServiceEngineRequest::ReleaseOutcomeCallbacks();
        OnDataReceive = nullptr;
    }
};

}  // namespace backend
