#pragma once
#include <memory>

#include "engine/core/Delegate.h"

namespace engine::net {

class WebRequest;

// The operation `WebRequest::SendWebRequest` returns. `completed` is raised once, on the main
// thread, in the frame poll after the request finished (succeeded, failed or aborted), never from
// inside the call that ended it; a disposed request raises nothing. Handlers added after the
// raise are not called.
class WebRequestAsyncOperation {
public:
    explicit WebRequestAsyncOperation(std::shared_ptr<WebRequest> request) : _request(std::move(request)) {}

    Delegate<void(WebRequestAsyncOperation&)> completed;

    const std::shared_ptr<WebRequest>& Request() const { return _request; }
    bool IsDone() const;
    float Progress() const;

private:
    std::shared_ptr<WebRequest> _request;
};

}  // namespace engine::net
