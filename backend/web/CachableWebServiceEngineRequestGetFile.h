#pragma once
#include <string>

#include "backend/web/CachableWebServiceEngineRequestGet.h"

namespace backend {

// A cached file download over the engine transport: the body goes straight into a unique
// temporary file beside the entry, which a complete 2xx answer flushes and renames into place
// before OnSuccess (SaveToCache then renews the save time). A 2xx answer that wrote nothing is an
// error; an error answer's text is its body; any other end, and a dispose, removes the temporary
// file and keeps the old entry.
class CachableWebServiceEngineRequestGetFile : public CachableWebServiceEngineRequestGet {
public:
    // The temporary file is always removed when the transfer does not complete; kept for callers.
    bool IsRemoveFileOnAbort = true;

    void Send() override;
    void RequestDispose() override;
    void SaveToCache() override;

protected:
    std::shared_ptr<engine::net::WebRequest> WebRequest() override;
    void RequestSuccess() override;
    void RequestError() override;
    void LogSuccess() override;
    void LogError() override;
    std::string GetResponseText() const override;
    std::vector<uint8_t> GetResponseData() const override;
    virtual void DeleteTempFile();

    std::string _tempPath;
};

}  // namespace backend
