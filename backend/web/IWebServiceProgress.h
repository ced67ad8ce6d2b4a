#pragma once
#include "backend/web/IWebService.h"

namespace backend {

// A web service that reports how far its transfer got.
class IWebServiceProgress : public virtual IWebService {
public:
    using ProgressCallback = engine::Delegate<void(IWebServiceProgress* webService)>;

    ProgressCallback OnProgress;

    // The engine transport reports 0 to 1; the cached file download 0 to 100.
    virtual float GetProgress() const = 0;
};

}  // namespace backend
