#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/net/HttpFailure.h"
#include "engine/net/HttpHeaders.h"

namespace engine::net {

// The outcome of one exchange: an answer (failure None, any status) or a failure.
struct HttpResponse {
    HttpFailure failure = HttpFailure::None;
    std::string error;    // the failure's text; empty when an answer arrived
    int status = 0;       // 0 without an answer
    std::string reason;   // the status line's reason phrase
    HttpHeaders headers;  // of the final answer (after redirects)
    // The buffered body. For a file download, the body of an answer outside 2xx (which is not
    // written to the file); a 2xx body went to the file.
    std::vector<uint8_t> body;
    long long contentLength = -1;  // declared length, -1 when unknown
    long long bytesReceived = 0;   // body bytes received (written, for a download)

    bool HasAnswer() const { return failure == HttpFailure::None && status > 0; }
    bool IsSuccessStatusCode() const { return status >= 200 && status <= 299; }
    // An answer with a 2xx status.
    bool Succeeded() const { return HasAnswer() && IsSuccessStatusCode(); }
    std::string Text() const { return std::string(body.begin(), body.end()); }
    std::string Header(const std::string& name) const { return FindHeader(headers, name); }
    // The status as the runtime names it ("OK", "NotFound", "418" when unnamed); empty without
    // an answer.
    std::string StatusName() const;
};

}  // namespace engine::net
