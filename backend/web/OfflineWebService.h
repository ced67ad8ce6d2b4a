#pragma once
#include <memory>
#include <string>
#include <vector>

#include "backend/web/IWebService.h"

namespace backend {

// Stands in for a transport where a request answers locally and has nothing to answer with: no
// URL, code or text, and the error "offline: nothing stored". It is never sent, so callers that
// read the web service of an error always get one.
class OfflineWebService final : public IWebService {
public:
    static constexpr const char* NothingStored = "offline: nothing stored";

    float TimeoutDuration() const override { return 0; }
    void SetTimeoutDuration(float) override {}
    std::string Url() const override { return {}; }
    void SetUrl(const std::string&) override {}
    std::string ResponseCode() const override { return {}; }
    std::string ResponseText() const override { return {}; }
    std::vector<uint8_t> ResponseData() const override { return {}; }
    std::string Error() const override { return _error; }
    void SetError(const std::string& error) override { _error = error; }
    void Send() override {}
    void RequestDispose() override {}
    void AddRequestHeader(const std::string&, const std::string&) override {}
    void AddContentHeader(const std::string&, const std::string&) override {}

    static std::shared_ptr<OfflineWebService> Make() { return std::make_shared<OfflineWebService>(); }

protected:
    bool BeginResponsePayload(std::string&) override { return false; }
    void LogResponsePayloadError(const std::string&) override {}
    void LogNoViableResponse(const std::string&) override {}

private:
    std::string _error = NothingStored;
};

}  // namespace backend
