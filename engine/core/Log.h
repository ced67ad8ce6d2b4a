#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The engine's log levels, in the order the host's native log expects them.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

std::string_view LogTypeName(LogType type);

// The engine log. Thread-safe: any thread may write, and the message event fires on the thread
// that wrote (the host mirror and crash reports rely on seeing worker-thread logs too).
class Logger {
public:
    using Listener =
        std::function<void(const std::string& message, const std::string& stackTrace, LogType type)>;

    void Write(LogType type, std::string message, std::string stackTrace = {});

    // Listeners are keyed so that they can be removed again; returns the key.
    int AddListener(Listener listener);
    void RemoveListener(int key);

    // Echo to standard error (on by default; tests may silence it).
    void SetEcho(bool echo);
    bool Echo() const;

    // A credential (a token, a header's value) that must never reach the log: from now on it is
    // replaced wherever it appears in a message, before the message is echoed, kept or heard by a
    // listener. Values shorter than `kMinSecretLength` are ignored (they would blank ordinary text).
    void AddSecret(std::string value);
    // `text` with every known secret replaced by `kHiddenText`.
    std::string Redact(std::string text) const;
    static constexpr size_t kMinSecretLength = 6;
    static constexpr const char* kHiddenText = "[hidden]";

    // The last messages written, newest last (bounded), for tests and crash reports.
    std::vector<std::pair<LogType, std::string>> Recent() const;
    void ClearRecent();

private:
    std::string RedactLocked(std::string text) const;

    mutable std::mutex _mutex;
    std::vector<std::pair<int, std::shared_ptr<Listener>>> _listeners;
    std::vector<std::pair<LogType, std::string>> _recent;
    std::vector<std::string> _secrets;
    int _nextKey = 1;
    bool _echo = true;
};

// The process-wide logger of the current engine (a default one when no engine exists).
Logger& CurrentLogger();
// Set by the engine while it lives; null restores the default logger.
void SetCurrentLogger(Logger* logger);

// The engine's static log calls.
namespace Debug {
void Log(std::string message);
void LogWarning(std::string message);
void LogError(std::string message);
void LogException(std::string message);
}  // namespace Debug

}  // namespace engine
