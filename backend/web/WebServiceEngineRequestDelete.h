#pragma once
#include "backend/web/WebServiceEngineRequest.h"

namespace backend {

// DELETE over the engine transport; keeps no download, so its ResponseText is empty.
class WebServiceEngineRequestDelete : public WebServiceEngineRequest {
protected:
    std::shared_ptr<engine::net::WebRequest> WebRequest() override;
    // Through the legacy data manager's log.
    void LogSuccess() override;
};

}  // namespace backend
