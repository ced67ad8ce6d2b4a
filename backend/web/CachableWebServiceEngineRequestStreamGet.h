#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "backend/web/CachableWebServiceEngineRequestGet.h"

namespace backend {

// A cached GET whose body arrives in chunks through PreallocatedBuffer: each chunk is appended to
// a unique temporary file beside the entry and then raises OnDataReceive. A complete 2xx answer
// flushes and renames the file into place before OnSuccess (one that wrote nothing is an error);
// an error answer's text is its body; any other end, and a dispose, removes the file.
class CachableWebServiceEngineRequestStreamGet : public CachableWebServiceEngineRequestGet {
public:
    ~CachableWebServiceEngineRequestStreamGet() override;

    std::vector<uint8_t> PreallocatedBuffer = std::vector<uint8_t>(64 * 1024);
    engine::Delegate<void(const std::vector<uint8_t>& data, int length)> OnDataReceive;

    void Send() override;
    void RequestDispose() override;
    void SaveToCache() override;

protected:
    std::shared_ptr<engine::net::WebRequest> WebRequest() override;
    void RequestSuccess() override;
    void RequestError() override;
    virtual void DoDataReceive(const std::vector<uint8_t>& data, int length);
    // Appends a chunk to the temporary file (its folder made when missing).
    virtual void SaveDataToCache(const std::vector<uint8_t>& data, int length);
    virtual void DeleteTempFile();
    void ReleaseOutcomeCallbacks() override {
        CachableWebServiceEngineRequestGet::ReleaseOutcomeCallbacks();
        OnDataReceive = nullptr;
    }

    std::string _tempPath;

private:
    void CloseTempFile();
    std::FILE* _tempFile = nullptr;
    bool _writeFailed = false;
};

}  // namespace backend
