/*
 * Carries a content operation from completion to cleanup. Complete sets the outcome and calls the
 * handlers, while Release counts references down. The two may come in either order, and Finalise
 * runs once both have happened, dropping the callbacks and the result.
 */
#include "engine/content/AsyncOperationHandle.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"

namespace engine::content::detail {

void LogInvalidHandle(const char* what) {
    Debug::LogError(std::string("Attempting to ") + what + " an invalid content operation handle.");
}

// Without a current engine the work is dropped and the result is false.
bool PostDeferred(std::function<void()> work) {
    Engine* e = Engine::CurrentOrNull();
    if (!e) return false;
    e->Queue().Post(std::move(work));
    return true;
}

void OperationBase::Complete(bool success, std::string errorText) {
    if (done) return;
    done = true;
    status = success ? AsyncOperationStatus::Succeeded : AsyncOperationStatus::Failed;
    if (!success) {
        error = errorText.empty() ? name + " failed." : std::move(errorText);
        exception = std::make_exception_ptr(std::runtime_error(error));
        if (logFailure) Debug::LogError(error);
    }
    percent = nullptr;
    // The last reference went before the work ended, so handlers are skipped and the cleanup that
    // Release put off happens now.
    if (released) {
        Finalise();
        return;
    }
    auto keep = shared_from_this();  // a handler may release the last handle
    RaiseTyped();
    // Moved out before the call, since a handler that releases the operation makes Finalise clear
    // this member.
    auto untyped = std::move(completedUntyped);
    completedUntyped.Clear();
    if (!released && untyped) untyped(AsyncOperationHandle<void>(keep));
    if (autoRelease && !released) Release();
}

void OperationBase::AddCompleted(Handler<void(AsyncOperationHandle<void>)> handler) {
    if (!handler) return;
    if (!done) {
        completedUntyped += std::move(handler);
        return;
    }
    // A late handler runs from the queue, not inside this call. The weak pointer does not keep the
    // operation alive, and if it is gone or released by then the handler is skipped.
    std::weak_ptr<OperationBase> weak = shared_from_this();
    PostDeferred([weak, handler = std::move(handler)] {
        auto op = weak.lock();
        if (op && !op->released) {
            Delegate<void(AsyncOperationHandle<void>)> once(handler);
            once(AsyncOperationHandle<void>(op));
        }
    });
}

void OperationBase::Release() {
    if (released) return;
    if (--refCount > 0) return;
    released = true;
    // An operation still running is left for Complete to clean up.
    if (done) Finalise();
}

void OperationBase::Finalise() {
    if (_finalised) return;
    _finalised = true;
    auto keep = shared_from_this();
    // Runs before ClearResult, so the result is still in place for it.
    if (auto release = std::move(onRelease)) release();
    onRelease = nullptr;
    percent = nullptr;
    downloadStatus = nullptr;
    completedUntyped.Clear();
    ClearResult();
}

float OperationBase::Percent() const {
    // A failed operation reports 1 as well, since done means finished, not succeeded.
    if (done) return 1.0f;
    if (!percent) return 0.0f;
    return std::clamp(percent(), 0.0f, 1.0f);
}

DownloadStatus OperationBase::Download() const {
    DownloadStatus s = downloadStatus ? downloadStatus() : DownloadStatus{};
    // The operation's own flag overrides what the callback reported.
    s.isDone = done;
    return s;
}

}  // namespace engine::content::detail
