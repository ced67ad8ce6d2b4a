#pragma once
#include <cstdio>
#include <filesystem>

#include "engine/net/DownloadHandler.h"

namespace engine::net {

// Writes the body straight into a file (created or truncated when the answer begins, its folder
// made when missing). An aborted or failed transfer removes the file while `RemoveFileOnAbort`;
// an HTTP error answer is a complete answer and stays in the file.
class DownloadHandlerFile : public DownloadHandler {
public:
    explicit DownloadHandlerFile(std::filesystem::path path);
    ~DownloadHandlerFile() override;
    DownloadHandlerFile(const DownloadHandlerFile&) = delete;
    DownloadHandlerFile& operator=(const DownloadHandlerFile&) = delete;

    bool Begin(long long contentLength) override;
    bool ReceiveData(const uint8_t* data, size_t length) override;
    void Complete() override;
    void Abandon() override;

    const std::filesystem::path& Path() const { return _path; }
    bool RemoveFileOnAbort() const { return _removeFileOnAbort; }
    void SetRemoveFileOnAbort(bool remove) { _removeFileOnAbort = remove; }

private:
    void Close();
    std::filesystem::path _path;
    std::FILE* _file = nullptr;
    bool _removeFileOnAbort = true;
};

}  // namespace engine::net
