#pragma once
// Internal to engine/net: the per-engine multi handle behind `WebRequest`, polled once per frame
// in the MainThread phase.
#include <memory>
#include <vector>

namespace engine {
class Engine;
}

namespace engine::net {
class WebRequest;
class WebRequestAsyncOperation;
}  // namespace engine::net

namespace engine::net::detail {

class WebRequestPoller {
public:
    WebRequestPoller();  // binds to the current engine and hooks its frame
    ~WebRequestPoller();
    WebRequestPoller(const WebRequestPoller&) = delete;
    WebRequestPoller& operator=(const WebRequestPoller&) = delete;

    // The current engine's poller (made on first use); null without an engine.
    static WebRequestPoller* ForCurrentEngine();

    // Takes a prepared request into the multi handle (after the current curl call when inside one).
    bool Start(std::shared_ptr<WebRequest> request, std::shared_ptr<WebRequestAsyncOperation> operation);
    // A request that ended without starting: its `completed` comes with the next poll.
    void StartFinished(std::shared_ptr<WebRequest> request,
                       std::shared_ptr<WebRequestAsyncOperation> operation);
    // A running request ended outside curl (abort): leaves the multi handle.
    void Ended(WebRequest* request);

    void Poll();
    bool InCurlCall() const { return _inPerform; }

private:
    struct Entry {
        std::shared_ptr<WebRequest> request;
        std::shared_ptr<WebRequestAsyncOperation> operation;
        bool inMulti = false;
        bool ended = false;
    };
    void Detach(Entry& entry);

    Engine* _engine = nullptr;
    int _hookKey = 0;
    int _waiterKey = 0;
    void* _multi = nullptr;
    std::vector<Entry> _entries;
    bool _inPerform = false;
};

}  // namespace engine::net::detail
