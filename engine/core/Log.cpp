/*
 * Filters, stores and distributes log messages. The Debug calls go through the current logger to
 * Write, which hides secrets first, so the recent list, the echo and the listeners all get the
 * same redacted text. One mutex guards the logger's state, but echo and listeners run after it is
 * released.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>

namespace engine {

namespace {
constexpr size_t kRecentLimit = 512;
constexpr size_t kSecretLimit = 64;
// Not owned: whoever sets a logger must reset this before destroying it. The release store and
// acquire load let a thread that sees the pointer also see the logger's completed setup.
std::atomic<Logger*> g_current{nullptr};
Logger& DefaultLogger() {
    // Built on first use, so logging works before an engine exists.
    static Logger logger;
    return logger;
}
}  // namespace

Logger& CurrentLogger() {
    Logger* l = g_current.load(std::memory_order_acquire);
    return l ? *l : DefaultLogger();
}

void SetCurrentLogger(Logger* logger) {
    g_current.store(logger, std::memory_order_release);
}

std::string_view LogTypeName(LogType type) {
    switch (type) {
        case LogType::Error:
            return "Error";
        case LogType::Assert:
            return "Assert";
        case LogType::Warning:
            return "Warning";
        case LogType::Log:
            return "Log";
        case LogType::Exception:
            return "Exception";
    }
    // Reached only by a value outside the enumeration, such as one cast from an integer.
    return "Log";
}

void Logger::AddSecret(std::string value) {
    if (value.size() < kMinSecretLength) return;
    std::lock_guard lock(_mutex);
    // A repeated value keeps its place in the age order, so adding it again does not postpone its
    // removal.
    if (std::find(_secrets.begin(), _secrets.end(), value) != _secrets.end()) return;
    // Bounded: the oldest secret goes first (a session signs in a handful of times at most).
    if (_secrets.size() >= kSecretLimit) _secrets.erase(_secrets.begin());
    _secrets.push_back(std::move(value));
}

std::string Logger::Redact(std::string text) const {
    std::lock_guard lock(_mutex);
    return RedactLocked(std::move(text));
}

// The caller must hold the mutex. It is not recursive, so locking it again here would deadlock
// Redact and Write; holding it also keeps the pointers into the secret list valid.
std::string Logger::RedactLocked(std::string text) const {
    if (_secrets.empty()) return text;
    std::vector<const std::string*> order;
    for (auto& s : _secrets) order.push_back(&s);
    // Longest first, so that a shorter secret inside a longer one leaves no part of it behind.
    std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->size() > b->size(); });
    // With "abcdef" and "abcdefgh" known, the text "abcdefgh" becomes "[hidden]"; the shorter one
    // first would leave "[hidden]gh".
    for (const std::string* secret : order) {
        size_t pos = 0;
        while ((pos = text.find(*secret, pos)) != std::string::npos) {
            text.replace(pos, secret->size(), kHiddenText);
            // Continues behind the inserted text. A secret such as "hidden" occurs in the
            // replacement itself and would otherwise be found again without end.
            pos += std::char_traits<char>::length(kHiddenText);
        }
    }
    return text;
}

void Logger::Write(LogType type, std::string message, std::string stackTrace) {
    std::vector<std::shared_ptr<Listener>> listeners;
    bool echo = false;
    {
        std::lock_guard lock(_mutex);
        message = RedactLocked(std::move(message));
        stackTrace = RedactLocked(std::move(stackTrace));
        _recent.emplace_back(type, message);
        // The 513th message pushes out the first. Stack traces are not kept here, only passed to
        // listeners.
        if (_recent.size() > kRecentLimit) _recent.erase(_recent.begin());
        listeners.reserve(_listeners.size());
        // The shared pointers keep a listener alive if it is removed during this round; it may
        // therefore still be called once after its removal.
        for (auto& [key, l] : _listeners) listeners.push_back(l);
        echo = _echo;
    }
    if (echo) std::fprintf(stderr, "[%s] %s\n", std::string(LogTypeName(type)).c_str(), message.c_str());
    // Listeners run outside the lock so that one may log again or remove itself.
    for (auto& l : listeners) {
        try {
            (*l)(message, stackTrace, type);
        } catch (...) {
            // A failing listener must not take the log down with it.
        }
    }
}

int Logger::AddListener(Listener listener) {
    std::lock_guard lock(_mutex);
    // Keys count up from 1 and are not reused after a removal, so an old key cannot remove a newer
    // listener.
    int key = _nextKey++;
    _listeners.emplace_back(key, std::make_shared<Listener>(std::move(listener)));
    return key;
}

void Logger::RemoveListener(int key) {
    std::lock_guard lock(_mutex);
    std::erase_if(_listeners, [key](auto& e) { return e.first == key; });
}

void Logger::SetEcho(bool echo) {
    std::lock_guard lock(_mutex);
    _echo = echo;
}

bool Logger::Echo() const {
    std::lock_guard lock(_mutex);
    return _echo;
}

std::vector<std::pair<LogType, std::string>> Logger::Recent() const {
    std::lock_guard lock(_mutex);
    return _recent;
}

void Logger::ClearRecent() {
    std::lock_guard lock(_mutex);
    _recent.clear();
}

namespace Debug {
void Log(std::string message) {
    CurrentLogger().Write(LogType::Log, std::move(message));
}
void LogWarning(std::string message) {
    CurrentLogger().Write(LogType::Warning, std::move(message));
}
void LogError(std::string message) {
    CurrentLogger().Write(LogType::Error, std::move(message));
}
void LogException(std::string message) {
    CurrentLogger().Write(LogType::Exception, std::move(message));
}
}  // namespace Debug

}  // namespace engine
