/*
 * Drives the running requests of an engine through one libcurl multi handle, once per frame. Start
 * adds an entry that keeps the request and its operation alive; Poll moves data, settles finished
 * transfers and then raises `completed`. While `_inPerform` is set, Start and Ended only record
 * what they want, and Poll carries it out, because libcurl does not allow handles to be added or
 * removed from its callbacks.
 */
#include "engine/net/WebRequestPoller.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/net/CurlSupport.h"
#include "engine/net/WebRequest.h"

namespace engine::net::detail {

namespace {
CURLM* Multi(void* m) {
    return static_cast<CURLM*>(m);
}
}  // namespace

WebRequestPoller::WebRequestPoller() : _engine(Engine::CurrentOrNull()) {
    EnsureCurlGlobal();
    _multi = curl_multi_init();
    if (!_engine) return;
    _hookKey = _engine->AddPhaseHook(FramePhase::MainThread, [this] { Poll(); });
    if (!_multi) return;
    // A main thread waiting for work also wakes for the sockets of the requests in flight, which
    // the next frame's poll serves; posted work ends the wait through the multi handle's wake-up.
    CURLM* multi = Multi(_multi);
    _waiterKey = _engine->Queue().SetWaiter({[multi](MainThreadQueue::TimePoint until) {
                                    // A deadline already past gives a negative time, say -5 ms,
                                    // which becomes 0 and returns at once; the upper bound keeps a
                                    // distant deadline within int.
                                    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                                                  until - std::chrono::steady_clock::now())
                                                  .count();
                                    curl_multi_poll(multi, nullptr, 0,
                                                    static_cast<int>(std::clamp<long long>(ms, 0, std::numeric_limits<int>::max())), nullptr);
                                },
                                [multi] { curl_multi_wakeup(multi); }});
}

WebRequestPoller::~WebRequestPoller() {
    // The waiter captured the multi handle, so it has to go before that handle is cleaned up.
    if (_engine) _engine->Queue().RemoveWaiter(_waiterKey);
    if (_engine && _hookKey) _engine->RemovePhaseHook(_hookKey);
    // The engine is going away: running requests end unannounced.
    for (auto& entry : _entries) Detach(entry);
    _entries.clear();
    if (_multi) curl_multi_cleanup(Multi(_multi));
}

// Null without a current engine or when the multi handle could not be created; SendWebRequest then
// fails the request.
WebRequestPoller* WebRequestPoller::ForCurrentEngine() {
    Engine* e = Engine::CurrentOrNull();
    if (!e) return nullptr;
    auto& poller = e->GetRegistry().Get<WebRequestPoller>();
    return poller._multi ? &poller : nullptr;
}

// Unlinks a request from the poller. The easy handle must leave the multi handle before
// ReleaseTransfer destroys it, and clearing `_poller` keeps a later Abort from calling back here.
void WebRequestPoller::Detach(Entry& entry) {
    if (entry.inMulti && entry.request->_transfer) {
        curl_multi_remove_handle(Multi(_multi), static_cast<CURL*>(entry.request->EasyHandle()));
    }
    entry.inMulti = false;
    entry.request->_poller = nullptr;
    entry.request->ReleaseTransfer();
}

// On false the entry is still in the list, so the caller has to report the request through Ended.
bool WebRequestPoller::Start(std::shared_ptr<WebRequest> request,
                             std::shared_ptr<WebRequestAsyncOperation> operation) {
    Entry entry{std::move(request), std::move(operation)};
    entry.request->_poller = this;
    _entries.push_back(std::move(entry));
    // Inside a curl call the entry waits with `inMulti` unset, and the next poll adds it.
    if (!_inPerform) {
        Entry& e = _entries.back();
        CURL* easy = static_cast<CURL*>(e.request->EasyHandle());
        if (curl_multi_add_handle(Multi(_multi), easy) != CURLM_OK) return false;
        e.inMulti = true;
    }
    return true;
}

void WebRequestPoller::StartFinished(std::shared_ptr<WebRequest> request,
                                     std::shared_ptr<WebRequestAsyncOperation> operation) {
    Entry entry{std::move(request), std::move(operation)};
    entry.ended = true;
    _entries.push_back(std::move(entry));
}

void WebRequestPoller::Ended(WebRequest* request) {
    for (auto& entry : _entries) {
        if (entry.request.get() != request) continue;
        entry.ended = true;
        // Inside a curl call the handle cannot leave the multi handle; the poll removes it after.
        if (!_inPerform) Detach(entry);
    }
}

void WebRequestPoller::Poll() {
    CURLM* multi = Multi(_multi);
    // Requests started from inside a curl callback join now.
    for (auto& entry : _entries) {
        if (entry.ended || entry.inMulti || !entry.request->_transfer) continue;
        CURL* easy = static_cast<CURL*>(entry.request->EasyHandle());
        // A handle that is not accepted stays outside and is tried again in the next poll.
        if (curl_multi_add_handle(multi, easy) == CURLM_OK) entry.inMulti = true;
    }

    // Stays set through the message loop as well, so an abort from a handler there only marks its
    // entry and frees no transfer in use.
    _inPerform = true;
    int running = 0;
    curl_multi_perform(multi, &running);
    int queued = 0;
    // A message is valid only until its handle is removed, which is one reason why ended entries
    // are detached after this loop.
    while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        for (auto& entry : _entries) {
            // An aborted request has its outcome already, so a late message for it is passed over.
            if (!entry.inMulti || entry.ended || !entry.request->_transfer) continue;
            if (entry.request->EasyHandle() != msg->easy_handle) continue;
            entry.request->FinishFromCurl(static_cast<int>(msg->data.result));
            entry.ended = true;
            break;
        }
    }
    _inPerform = false;

    // Ended requests leave the multi handle, then hear `completed` (from a snapshot: a handler
    // may send new requests or abort others).
    std::vector<Entry> finished;
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (it->ended) {
            Detach(*it);
            finished.push_back(std::move(*it));
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
    // `_inPerform` is clear by now, so requests sent from `completed` join the multi handle at
    // once. The disposed flag is read just before each raise: a handler that disposes a later
    // request in this batch silences it.
    for (auto& entry : finished)
        if (!entry.request->_disposed && entry.operation && entry.operation->completed)
            entry.operation->completed(*entry.operation);
}

}  // namespace engine::net::detail
