#pragma once
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "backend/web/IWebService.h"
#include "engine/core/Delegate.h"

namespace backend {

template <class T = void>
class Request;

// The frame every backend endpoint shares: outcome callbacks, retries of drops and time-outs,
// and the log lines. `Request<>` is the untyped frame; `Request<T>` turns a successful answer into
// the payload T. Endpoints derive, build their URL, headers and body in `Send`, bind the transport
// with `BindWebService` and keep it in `_webService`.
//
// Requests are held by shared_ptr (std::make_shared): a running send keeps its request alive until
// its outcome, so a caller may drop its handle. `Dispose` abandons the request at any time.
template <>
class Request<void> : public std::enable_shared_from_this<Request<void>> {
public:
    // Base of every endpoint's parameter record: the backend base URL and the client version,
    // both read anew from the platform service at every use (empty without one).
    struct ParametersBase {
        virtual ~ParametersBase() = default;
        // One shared record for requests that need nothing but the base URL and client version.
        static const std::shared_ptr<ParametersBase>& Default();
        std::string baseUrl() const;
        std::string clientVersion() const;
    };

    using WebServiceCallback = engine::Delegate<void(IWebService* webService)>;

    virtual ~Request() = default;

    engine::Delegate<void()> onSuccess;  // untyped success (raised only by the untyped Success)
    WebServiceCallback onError;
    WebServiceCallback onDrop;     // after the last retry
    WebServiceCallback onTimeout;  // after the last retry
    WebServiceCallback onCancelled;
    engine::Delegate<void()> onDispose;  // at every Dispose
    int retries = 3;                     // re-sends a drop or time-out may cause
    int retryCount = 0;                  // re-sends made so far; never reset
    WebServiceCallback onRetry;          // before each re-send, with the transport that failed
    // Seconds of real time from the first send within which the request, its retries included,
    // ends: an attempt's time-out is cut to what is left, and no retry starts once it is spent.
    // 0 or less: no bound.
    double timeLimit = 0;

    // Builds and sends the transport (endpoints); the frame's own does nothing.
    virtual void Send() {}
    // Releases the current transport (silencing its send) and raises onDispose, every time.
    virtual void Dispose();

    virtual void Success(IWebService* webService);
    virtual void Error(IWebService* webService);
    virtual void Drop(IWebService* webService);
    virtual void Timeout(IWebService* webService);
    virtual void Cancelled(IWebService* webService);
    virtual bool IsRetryAvailable() const;
    virtual void Retry(IWebService* webService);

    const std::shared_ptr<IWebService>& GetWebService() const { return _webService; }

protected:
    virtual void LogSuccess(IWebService* webService);
    virtual void LogError(IWebService* webService);
    virtual void LogDrop(IWebService* webService);
    virtual void LogTimeout(IWebService* webService);
    virtual void LogCancelled(IWebService* webService);
    virtual void LogRetry(IWebService* webService);

    // Binds the transport's five outcomes to this request's and keeps it as the current one.
    // The bindings hold this request, so a running send keeps it alive.
    virtual void BindWebService(const std::shared_ptr<IWebService>& webService);

    // " \n Error: ... \n ResponseCode: ... \n ResponseText: ..." (the text left out for answers
    // that carry credentials).
    static std::string OutcomeDetails(IWebService* webService);

    std::shared_ptr<IWebService> _webService;

private:
    // Seconds left of `timeLimit` (counted from the first send).
    double TimeLeft() const;
    std::optional<std::chrono::system_clock::time_point> _firstSend;
};

// A request whose success is a payload: a record, a list of records, or another type
// IWebService::Response<T> converts. Its `Success` is defined in "backend/web/RequestImpl.h":
// include that from the .cpp file that defines or constructs a request class of this kind.
template <class T>
class Request : public Request<void> {
public:
    // The typed success; stands beside the untyped one, and is the one callers set.
    engine::Delegate<void(std::shared_ptr<T> payload)> onSuccess;

    void Success(IWebService* webService) override;

protected:
    // A parsed answer, before it reaches onSuccess: empty when it is the answer this request
    // needs, else what it lacks (the answer then ends as an error). Requests that keep their record
    // until the backend has taken it release it here.
    virtual std::string TakeAnswer(T& /*payload*/) { return {}; }
};

}  // namespace backend
