/*
 * Sends each line of the three public log calls through Write, which picks the level's switch and
 * event, writes to the console if the switch is on, and then raises the event. State looks up the
 * shared switches and events anew on every call, so they always belong to the engine that is
 * current at that moment. Its result can be null, and each user of it handles that case.
 */
#include "host/log/DeveloperLog.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace host {

namespace {

// One instance per engine, kept in its registry; the defaults are what a new engine reads.
struct DeveloperLogState {
    bool flagEnableDevLogs = false;
    bool flagEnableDevWarnings = false;
    bool flagEnableDevErrors = false;
    DeveloperLog::Callback onLog;
    DeveloperLog::Callback onWarning;
    DeveloperLog::Callback onError;
};

// Code that runs with no engine (static teardown, tools) logs nothing: its switches read as off
// and its events go nowhere.
DeveloperLogState* State() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? &e->GetRegistry().Get<DeveloperLogState>() : nullptr;
}

// Gives callers a real reference when there is no engine. Clearing on every call keeps handlers
// from piling up, and thread_local gives each thread its own sink.
DeveloperLog::Callback& Detached() {
    thread_local DeveloperLog::Callback sink;
    sink.Clear();
    return sink;
}

enum class Level { Log, Warning, Error };

void Write(Level level, const std::string& text, engine::SceneObject* context) {
    // The events feed the crash reports: they hear the line as the log writes it, credentials
    // replaced.
    const std::string value = engine::CurrentLogger().Redact(text);
    DeveloperLogState* s = State();
    bool on = false;
    DeveloperLog::Callback* event = nullptr;
    // With no engine, `on` stays false and `event` null, so both steps below are skipped.
    if (s) {
        switch (level) {
            case Level::Log:
                on = s->flagEnableDevLogs;
                event = &s->onLog;
                break;
            case Level::Warning:
                on = s->flagEnableDevWarnings;
                event = &s->onWarning;
                break;
            case Level::Error:
                on = s->flagEnableDevErrors;
                event = &s->onError;
                break;
        }
    }
    if (on) {
        // The headless console has no object links, so the context goes only to the event.
        switch (level) {
            case Level::Log:
                engine::Debug::Log(value);
                break;
            case Level::Warning:
                engine::Debug::LogWarning(value);
                break;
            case Level::Error:
                engine::Debug::LogError(value);
                break;
        }
    }
    // The first check covers a missing engine, the second an event without handlers. Handlers run
    // after the console line has been written.
    if (event && *event) (*event)(value, context);
}

}  // namespace

bool DeveloperLog::FlagEnableDevLogs() {
    auto* s = State();
    return s && s->flagEnableDevLogs;
}
void DeveloperLog::SetFlagEnableDevLogs(bool enabled) {
    // Without an engine the value is dropped; it does not carry over to an engine created later.
    if (auto* s = State()) s->flagEnableDevLogs = enabled;
}
bool DeveloperLog::FlagEnableDevWarnings() {
    auto* s = State();
    return s && s->flagEnableDevWarnings;
}
void DeveloperLog::SetFlagEnableDevWarnings(bool enabled) {
    if (auto* s = State()) s->flagEnableDevWarnings = enabled;
}
bool DeveloperLog::FlagEnableDevErrors() {
    auto* s = State();
    return s && s->flagEnableDevErrors;
}
void DeveloperLog::SetFlagEnableDevErrors(bool enabled) {
    if (auto* s = State()) s->flagEnableDevErrors = enabled;
}

// The reference points into the engine's registry, so it must not be kept beyond that engine's
// life.
DeveloperLog::Callback& DeveloperLog::OnLog() {
    auto* s = State();
    return s ? s->onLog : Detached();
}
DeveloperLog::Callback& DeveloperLog::OnWarning() {
    auto* s = State();
    return s ? s->onWarning : Detached();
}
DeveloperLog::Callback& DeveloperLog::OnError() {
    auto* s = State();
    return s ? s->onError : Detached();
}

// The text is passed on as given; Write does the redacting for all three levels.
void DeveloperLog::Log(const std::string& value, engine::SceneObject* context) {
    Write(Level::Log, value, context);
}
void DeveloperLog::LogWarning(const std::string& value, engine::SceneObject* context) {
    Write(Level::Warning, value, context);
}
void DeveloperLog::LogError(const std::string& value, engine::SceneObject* context) {
    Write(Level::Error, value, context);
}

}  // namespace host
