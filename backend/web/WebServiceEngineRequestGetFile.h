#pragma once
#include <string>

#include "backend/web/WebServiceEngineRequest.h"

namespace backend {

// GET straight into the file FilePath over the engine transport; an aborted transfer removes the
// file while IsRemoveFileOnAbort.
class WebServiceEngineRequestGetFile : public WebServiceEngineRequest {
public:
    std::string FilePath;
    bool IsRemoveFileOnAbort = true;

protected:
    std::shared_ptr<engine::net::WebRequest> WebRequest() override;
    // Through the legacy data manager's log.
    void LogSuccess() override;
};

}  // namespace backend
