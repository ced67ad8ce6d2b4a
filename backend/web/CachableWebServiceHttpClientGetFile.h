#pragma once
#include "backend/web/CachableWebServiceHttpClientGet.h"
#include "backend/web/IWebServiceProgress.h"

namespace backend {

// A cached file download over the HTTP client transport: the body streams to a temporary file
// beside the entry (progress 0 to 100 when the length is known), which is flushed and renamed
// into place before OnSuccess; SaveToCache then only renews the save time. A 2xx answer that
// wrote nothing is an error; another status is an error whose text is its body; a failure or a
// dispose removes the temporary file and keeps the old entry.
class CachableWebServiceHttpClientGetFile : public CachableWebServiceHttpClientGet,
                                            public virtual IWebServiceProgress {
public:
    explicit CachableWebServiceHttpClientGetFile(std::shared_ptr<ParametersBase> parameters = nullptr,
                                                 HashCallback getHash = nullptr)
        : CachableWebServiceHttpClientGet(std::move(parameters), std::move(getHash)) {}

    // Failed and cancelled downloads never leave a partial file: the download streams to a
    // temporary file that only a complete answer renames into place. Kept for its callers.
    bool IsRemoveFileOnAbort = true;

    float GetProgress() const override { return _progress; }

protected:
    void RequestTask() override;
    std::string GetResponseText() const override;
    std::vector<uint8_t> GetResponseData() const override;
    bool SaveResponseToDisk() override { return IsCached(); }
    virtual void DoUpdateProgress(float value);
    void ReleaseOutcomeCallbacks() override {
        CachableWebServiceHttpClientGet::ReleaseOutcomeCallbacks();
        OnProgress = nullptr;
    }

    float _progress = 0;

private:
    void OnDownloadDone(int sendId, const engine::net::HttpResponse& response);
};

}  // namespace backend
