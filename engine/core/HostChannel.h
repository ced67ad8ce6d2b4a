#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The native host's side of the string bridge: the host calls a method of a named scene object
// with one string argument, and the game layer hands the host JSON texts.
class HostChannel {
public:
    using Receiver = std::function<void(const std::string& json)>;

    // Who receives the game layer's messages (the embedding app or the host simulator).
    void SetReceiver(Receiver receiver) { _receiver = std::move(receiver); }
    bool HasReceiver() const { return static_cast<bool>(_receiver); }
    // Hands one message to the host; dropped (with a log line) when no host listens.
    void Send(const std::string& json);
    size_t SentCount() const { return _sent; }

    // Delivers a host call: the named active object's components get `method` with `argument`.
    // Returns false (and logs) when there is no such object or nobody handles the method; what a
    // handler throws is logged and does not reach the host.
    bool Deliver(std::string_view objectName, std::string_view method, std::string_view argument);

    // Taps the active object at `path` ("Canvas/Panel/Button") as a finger would; the UI event
    // system installs how. False (and logged) when there is no such object or no event system.
    using TapHandler = std::function<bool(class SceneObject& target)>;
    void SetTapHandler(TapHandler handler) { _tap = std::move(handler); }
    bool Tap(std::string_view path);

private:
    Receiver _receiver;
    TapHandler _tap;
    size_t _sent = 0;
};

}  // namespace engine
