#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"

namespace engine {
class Texture2D;
class Sprite;
}  // namespace engine

namespace backend {

// One web request as an object: configured (URL, headers, body, time-out, callbacks), sent once,
// ended by exactly one outcome callback on the main thread. The two transports (the task-style
// HTTP client and the engine's per-frame web request) implement it.
//
// Outcomes by cause, per send: a 2xx answer raises OnSuccess; an HTTP error answer, a failed
// connection, a reset or a short body raise OnError; an elapsed time-out raises OnTimeout. A
// dispose silences the send: no outcome follows it, only OnDispose (raised once per dispose call).
//
// Lifetime: a running send owns its transport (and what the callbacks hold) until it ends, so the
// owner may drop its handle at any time. Once a send has ended or was disposed, the outcome
// callbacks are released (this breaks the owner <-> transport cycle of bound callbacks).
class IWebService : public std::enable_shared_from_this<IWebService> {
public:
    using Callback = engine::Delegate<void(IWebService* webService)>;

    virtual ~IWebService() = default;

    Callback OnSuccess;
    Callback OnError;
    Callback OnDrop;  // only the engine transport raises it
    Callback OnTimeout;
    Callback OnDispose;
    Callback OnCancelled;  // a cancellation that did not come from a dispose

    virtual float TimeoutDuration() const = 0;
    virtual void SetTimeoutDuration(float seconds) = 0;
    virtual std::string Url() const = 0;
    virtual void SetUrl(const std::string& url) = 0;
    // The answer's status as text: its name ("NotFound") on the HTTP client transport, its
    // number ("404") on the engine transport; empty without an answer.
    virtual std::string ResponseCode() const = 0;
    virtual std::string ResponseText() const = 0;
    virtual std::vector<uint8_t> ResponseData() const = 0;
    virtual std::string Error() const = 0;
    virtual void SetError(const std::string& error) = 0;

    virtual void Send() = 0;
    virtual void RequestDispose() = 0;

    // A second header of the same name (per map) is refused with a logged error.
    virtual void AddRequestHeader(const std::string& name, const std::string& val) = 0;
    virtual void AddContentHeader(const std::string& name, const std::string& val) = 0;

    // The answer converted to T: an image texture (engine::Texture2D), a sprite over the whole
    // image (engine::Sprite), a payload record (parsed and validated), a list of records, or the
    // text (std::string). Null when the conversion fails (logged). Defined in
    // "backend/web/WebServiceResponse.h": include that from the .cpp files that convert answers.
    // A record's reader is not compiled there: engine::json::Read of each record and list that
    // answers carry is compiled once, in backend/payloads/PayloadTexts*.cpp.
    template <class T>
    std::shared_ptr<T> Response();

    // The exchange carries credentials: its answer does (the login's token, set by the request),
    // or it sends any (a credential header such as the bearer token, noted as it is added).
    bool CarriesCredentials() const { return _carriesCredentials || _sendsCredentials; }
    // The answer itself carries credentials: its text is left out of every log line.
    void SetCarriesCredentials(bool value) { _carriesCredentials = value; }

    // A text of this exchange (its answer, its failure) as log lines may show it: nothing when the
    // answer carries credentials; otherwise, for an exchange that sends credentials, with every
    // value of its headers replaced; and at most the first `kLoggedTextLimit` bytes of it.
    std::string LoggableText(const std::string& text) const;
    // The response text as log lines may show it.
    std::string LoggableResponseText() const;
    static constexpr size_t kLoggedTextLimit = 1024;

    // The time left of the whole wait of the request that sends this transport (its retries
    // included); an attempt's time-out never runs past it. 0 or less: no bound.
    void SetTimeLeft(float seconds) { _timeLeft = seconds; }
    float CappedTimeout(float timeout) const {
        return _timeLeft > 0 && (timeout <= 0 || timeout > _timeLeft) ? _timeLeft : timeout;
    }

    // Tracks this transport until the engine shuts down: a send still open then has its outcome
    // callbacks released, so the request they hold (which holds this transport) is freed with it
    // instead of the two keeping each other alive.
    void EndWithEngine();
    // What the engine's shutdown does to a transport still tracked.
    void EndWithEngineNow();

    // Names of headers whose values are credentials.
    static bool IsCredentialHeader(const std::string& name);

    // The hooks behind Response<T>, per transport.
    virtual std::shared_ptr<engine::Texture2D> ResponseTexture();
    virtual std::shared_ptr<engine::Sprite> ResponseSprite();
    virtual std::string ResponseString() { return ResponseText(); }

protected:
    // Gives the text to parse as a payload, logging the transport's line; false gives none.
    virtual bool BeginResponsePayload(std::string& text) = 0;
    virtual void LogResponsePayloadError(const std::string& errorText) = 0;
    virtual void LogNoViableResponse(const std::string& typeName) = 0;
    // Drops the outcome callbacks (OnDispose stays): the send is over.
    virtual void ReleaseOutcomeCallbacks();
    // Every transport calls this for each header it is given: a credential header marks the
    // exchange as sending credentials and its value becomes one of the log's secrets.
    void NoteHeader(const std::string& name, const std::string& value);
    // A strong handle on this transport, or null when it is not owned by a shared_ptr.
    std::shared_ptr<IWebService> KeepAlive() { return weak_from_this().lock(); }

private:
    template <class T>
    std::shared_ptr<T> ResponsePayload();

    bool _carriesCredentials = false;
    bool _sendsCredentials = false;
    float _timeLeft = 0;
    std::vector<std::string> _headerValues;  // hidden from the loggable texts of a credential exchange
};

}  // namespace backend
