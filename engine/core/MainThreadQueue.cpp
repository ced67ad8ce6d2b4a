#include "engine/core/MainThreadQueue.h"

#include <exception>
#include <memory>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Set while this thread is inside `WaitForWork`: what it posts itself needs no wake-up.
thread_local bool tWaiting = false;
}  // namespace

MainThreadQueue::~MainThreadQueue() {
    Clear();
}

void MainThreadQueue::Post(std::function<void()> work) {
    if (!work) return;
    auto* node = new Node{std::move(work), nullptr};
    Node* head = _head.load(std::memory_order_relaxed);
    do {
        node->next = head;
    } while (!_head.compare_exchange_weak(head, node));
    _count.fetch_add(1, std::memory_order_relaxed);
    // Either this sees the main thread waiting, or the main thread sees the node before it sleeps
    // (both sides order their flag and the list sequentially consistently).
    if (_waiting.load() && !tWaiting) {
        std::lock_guard lock(_waitMutex);
        if (_waiter.wake) _waiter.wake();
        _posted.notify_one();
    }
}

MainThreadQueue::Node* MainThreadQueue::TakeAll() {
    Node* newest = _head.exchange(nullptr);
    Node* oldest = nullptr;
    size_t taken = 0;
    while (newest) {
        Node* next = newest->next;
        newest->next = oldest;
        oldest = newest;
        newest = next;
        ++taken;
    }
    _count.fetch_sub(taken, std::memory_order_relaxed);
    return oldest;
}

size_t MainThreadQueue::Drain() {
    if (!_head.load(std::memory_order_relaxed)) return 0;
    size_t ran = 0;
    for (std::unique_ptr<Node> node(TakeAll()); node; node.reset(node->next)) {
        ++ran;
        try {
            node->work();
        } catch (const std::exception& e) {
            Debug::LogException(std::string("Main-thread work failed: ") + e.what());
        } catch (...) {
            Debug::LogException("Main-thread work failed: unknown exception");
        }
    }
    return ran;
}

size_t MainThreadQueue::Pending() const {
    return _count.load(std::memory_order_relaxed);
}

void MainThreadQueue::Clear() {
    // Destroyed one by one off the list: a dropped item may own work that posts while it dies (a
    // task frame that cancels its task), and what it posts is dropped too.
    while (_head.load()) {
        for (std::unique_ptr<Node> node(TakeAll()); node; node.reset(node->next)) {
        }
    }
}

void MainThreadQueue::WaitForWork(TimePoint until) {
    if (_head.load()) return;
    std::unique_lock lock(_waitMutex);
    _waiting.store(true);
    if (!_head.load()) {
        if (_waiter.wait) {
            // The waiter's own wait; a post in the meantime ends it through `wake`.
            auto wait = _waiter.wait;
            lock.unlock();
            tWaiting = true;
            wait(until);
            tWaiting = false;
            lock.lock();
        } else {
            _posted.wait_until(lock, until, [this] { return _head.load() != nullptr; });
        }
    }
    _waiting.store(false);
}

int MainThreadQueue::SetWaiter(Waiter waiter) {
    std::lock_guard lock(_waitMutex);
    _waiter = std::move(waiter);
    _waiterKey = _waiter.wait ? _nextWaiterKey++ : 0;
    return _waiterKey;
}

void MainThreadQueue::RemoveWaiter(int key) {
    std::lock_guard lock(_waitMutex);
    if (key == 0 || key != _waiterKey) return;
    _waiter = {};
    _waiterKey = 0;
}

bool MainThreadQueue::HasWaiter() const {
    return _waiterKey != 0;
}

}  // namespace engine
