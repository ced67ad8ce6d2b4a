#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

namespace detail {
void ReportHandlerException(const char* what);

template <class R, class... Args>
struct Invoker {
    virtual ~Invoker() = default;
    virtual R Invoke(Args... args) = 0;
    virtual bool Equals(const Invoker& other) const = 0;
    // A bound member or owned callable whose object was destroyed.
    virtual bool IsDead() const { return false; }
    // The liveness block of the engine object the handler is held for, or null (removal by owner).
    virtual const void* Owner() const { return nullptr; }
    // A deep copy; references inside are copied as references (so hierarchy clones remap them).
    virtual std::shared_ptr<Invoker> Clone() const = 0;
};

template <class R, class... Args>
struct FunctionInvoker final : Invoker<R, Args...> {
    explicit FunctionInvoker(R (*f)(Args...)) : fn(f) {}
    R Invoke(Args... args) override { return fn(std::forward<Args>(args)...); }
    bool Equals(const Invoker<R, Args...>& other) const override {
        auto* o = dynamic_cast<const FunctionInvoker*>(&other);
        return o && o->fn == fn;
    }
    std::shared_ptr<Invoker<R, Args...>> Clone() const override {
        return std::make_shared<FunctionInvoker>(fn);
    }
    R (*fn)(Args...);
};

// A callable with an identity: copies of one handler compare equal, two handlers made from
// the same lambda text do not.
template <class R, class... Args>
struct CallableInvoker final : Invoker<R, Args...> {
    explicit CallableInvoker(std::shared_ptr<std::function<R(Args...)>> f) : fn(std::move(f)) {}
    R Invoke(Args... args) override { return (*fn)(std::forward<Args>(args)...); }
    bool Equals(const Invoker<R, Args...>& other) const override {
        auto* o = dynamic_cast<const CallableInvoker*>(&other);
        return o && o->fn == fn;
    }
    std::shared_ptr<Invoker<R, Args...>> Clone() const override {
        return std::make_shared<CallableInvoker>(fn);
    }
    std::shared_ptr<std::function<R(Args...)>> fn;
};

// A member function bound to an engine object: held weakly, dropped once the object is gone.
template <class T, class M, class R, class... Args>
struct ObjectMemberInvoker final : Invoker<R, Args...> {
    ObjectMemberInvoker(T* t, M m) : target(t), method(m) {}
    R Invoke(Args... args) override {
        T* t = target.Get();
        if (!t) return R();
        return (t->*method)(std::forward<Args>(args)...);
    }
    bool Equals(const Invoker<R, Args...>& other) const override {
        auto* o = dynamic_cast<const ObjectMemberInvoker*>(&other);
        return o && o->target.Identity() == target.Identity() && o->method == method;
    }
    bool IsDead() const override { return !target; }
    const void* Owner() const override { return target.Identity(); }
    std::shared_ptr<Invoker<R, Args...>> Clone() const override {
        return std::make_shared<ObjectMemberInvoker>(*this);
    }
    Ref<T> target;
    M method;
};

// A callable (a lambda) held for an engine object: skipped and dropped once the owner is gone,
// like a bound member; copies of one compare equal.
template <class F, class R, class... Args>
struct OwnedCallableInvoker final : Invoker<R, Args...> {
    OwnedCallableInvoker(Ref<Object> o, std::shared_ptr<F> f) : owner(std::move(o)), fn(std::move(f)) {}
    R Invoke(Args... args) override {
        if (!owner) return R();
        if constexpr (std::is_void_v<R>)
            (*fn)(std::forward<Args>(args)...);
        else
            return (*fn)(std::forward<Args>(args)...);
    }
    bool Equals(const Invoker<R, Args...>& other) const override {
        auto* o = dynamic_cast<const OwnedCallableInvoker*>(&other);
        return o && o->fn == fn;
    }
    bool IsDead() const override { return !owner; }
    const void* Owner() const override { return owner.Identity(); }
    // A clone keeps the original owner: the callable's captures point at the original, so it
    // must live and die with it. The handle is made from the pointer so that it does not remap.
    std::shared_ptr<Invoker<R, Args...>> Clone() const override {
        return std::make_shared<OwnedCallableInvoker>(Ref<Object>(owner.Get()), fn);
    }
    Ref<Object> owner;
    std::shared_ptr<F> fn;
};

// What `Bind(owner, callable)` gives: becomes a handler of any signature the callable fits.
template <class F>
struct OwnedCallable {
    Ref<Object> owner;
    std::shared_ptr<F> fn;
};

template <class O>
concept EngineObjectOrInterface = std::is_base_of_v<Object, O> || std::is_polymorphic_v<O>;

// A member function bound to a plain (non-engine) object; its owner removes it before dying.
template <class T, class M, class R, class... Args>
struct RawMemberInvoker final : Invoker<R, Args...> {
    RawMemberInvoker(T* t, M m) : target(t), method(m) {}
    R Invoke(Args... args) override { return (target->*method)(std::forward<Args>(args)...); }
    bool Equals(const Invoker<R, Args...>& other) const override {
        auto* o = dynamic_cast<const RawMemberInvoker*>(&other);
        return o && o->target == target && o->method == method;
    }
    std::shared_ptr<Invoker<R, Args...>> Clone() const override {
        return std::make_shared<RawMemberInvoker>(*this);
    }
    T* target;
    M method;
};
}  // namespace detail

template <class Signature>
class Handler;
template <class Signature>
class Delegate;

// One handler of a delegate: a bound member, a free function or a callable.
template <class R, class... Args>
class Handler<R(Args...)> {
public:
    using InvokerType = detail::Invoker<R, Args...>;

    Handler() = default;
    Handler(R (*f)(Args...)) {
        if (f) _invoker = std::make_shared<detail::FunctionInvoker<R, Args...>>(f);
    }
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Handler> && !std::is_pointer_v<std::decay_t<F>> &&
             !std::is_same_v<std::decay_t<F>, std::nullptr_t> && std::is_invocable_r_v<R, F&, Args...>)
        Handler(F&& f)
        : _invoker(std::make_shared<detail::CallableInvoker<R, Args...>>(
              std::make_shared<std::function<R(Args...)>>(std::forward<F>(f)))) {}
    template <class F>
    requires std::is_invocable_r_v<R, F&, Args...> Handler(detail::OwnedCallable<F> bound)
        : _invoker(std::make_shared<detail::OwnedCallableInvoker<F, R, Args...>>(std::move(bound.owner),
                                                                                 std::move(bound.fn))) {}
    explicit Handler(std::shared_ptr<InvokerType> invoker) : _invoker(std::move(invoker)) {}

    explicit operator bool() const { return _invoker != nullptr; }
    const std::shared_ptr<InvokerType>& Invoker() const { return _invoker; }
    R operator()(Args... args) const { return _invoker->Invoke(std::forward<Args>(args)...); }

    friend bool operator==(const Handler& a, const Handler& b) {
        if (!a._invoker || !b._invoker) return a._invoker == b._invoker;
        return a._invoker->Equals(*b._invoker);
    }

private:
    std::shared_ptr<InvokerType> _invoker;
};

// Binds a member function to its object. Engine objects are held weakly.
template <class T, class C, class R, class... Args>
requires std::is_base_of_v<C, T> Handler<R(Args...)> Bind(T* target, R (C::*method)(Args...)) {
    using M = R (C::*)(Args...);
    if constexpr (std::is_base_of_v<Object, T>) {
        return Handler<R(Args...)>(
            std::make_shared<detail::ObjectMemberInvoker<T, M, R, Args...>>(target, method));
    } else {
        return Handler<R(Args...)>(
            std::make_shared<detail::RawMemberInvoker<T, M, R, Args...>>(target, method));
    }
}
template <class T, class C, class R, class... Args>
requires std::is_base_of_v<C, T> Handler<R(Args...)> Bind(T* target, R (C::*method)(Args...) const) {
    using M = R (C::*)(Args...) const;
    if constexpr (std::is_base_of_v<Object, T>) {
        return Handler<R(Args...)>(
            std::make_shared<detail::ObjectMemberInvoker<T, M, R, Args...>>(target, method));
    } else {
        return Handler<R(Args...)>(
            std::make_shared<detail::RawMemberInvoker<T, M, R, Args...>>(target, method));
    }
}

// Binds a callable (a lambda) to its owner, an engine object or an interface one implements: the
// handler is held weakly by the owner's liveness, skipped and dropped once the owner is destroyed,
// and removed with the rest of the owner's handlers by `RemoveAll(owner)`; keeping the result and
// `-=` it removes that one handler. This is the way to subscribe a lambda that captures `this` of
// a component. A clone of a delegate keeps the callable's original owner.
template <class O, class F>
requires detail::EngineObjectOrInterface<O> && (!std::is_member_function_pointer_v<std::decay_t<F>>)
detail::OwnedCallable<std::decay_t<F>> Bind(O* owner, F&& callable) {
    return {Ref<Object>(detail::AsObject(owner)), std::make_shared<std::decay_t<F>>(std::forward<F>(callable))};
}

// The one multicast callback type. `+=` adds (twice means called twice), `-=` removes the last
// equal handler, `=` replaces all, and raising walks a snapshot: a handler removed during the
// raise is not called afterwards, and one that removes itself stays alive while it runs.
// A handler that throws is logged and ends that raise, as a managed multicast call would.
// A lambda added without an owner is held strongly and runs whatever its captures point at; one
// that captures a component is added as `Bind(component, lambda)`.
template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    using HandlerType = Handler<R(Args...)>;

    Delegate() = default;
    Delegate(std::nullptr_t) {}
    Delegate(HandlerType h) { Add(std::move(h)); }
    // The exclusions come first: testing constructibility from a Delegate itself would recurse
    // into this constructor (clang refuses that).
    template <class F>
        requires(!std::is_same_v<std::decay_t<F>, Delegate>) && (!std::is_same_v<std::decay_t<F>, HandlerType>) &&
                (!std::is_same_v<std::decay_t<F>, std::nullptr_t>) && std::is_constructible_v<HandlerType, F&&>
    Delegate(F&& f) {
        Add(HandlerType(std::forward<F>(f)));
    }
    Delegate(const Delegate& other) { CopyFrom(other); }
    Delegate(Delegate&&) noexcept = default;
    Delegate& operator=(const Delegate& other) {
        if (this != &other) {
            auto old = std::move(_entries);
            _entries.clear();
            for (auto& e : old) e->removed = true;
            CopyFrom(other);
        }
        return *this;
    }
    Delegate& operator=(Delegate&& other) noexcept {
        if (this != &other) {
            for (auto& e : _entries) e->removed = true;
            _entries = std::move(other._entries);
        }
        return *this;
    }
    Delegate& operator=(std::nullptr_t) {
        Clear();
        return *this;
    }
    Delegate& operator=(HandlerType h) {
        Clear();
        Add(std::move(h));
        return *this;
    }
    template <class F>
        requires(!std::is_same_v<std::decay_t<F>, Delegate>) && (!std::is_same_v<std::decay_t<F>, HandlerType>) &&
                (!std::is_same_v<std::decay_t<F>, std::nullptr_t>) && std::is_constructible_v<HandlerType, F&&>
    Delegate& operator=(F&& f) {
        Clear();
        Add(HandlerType(std::forward<F>(f)));
        return *this;
    }

    Delegate& operator+=(HandlerType h) {
        Add(std::move(h));
        return *this;
    }
    Delegate& operator-=(const HandlerType& h) {
        Remove(h);
        return *this;
    }

    void Add(HandlerType h) {
        if (!h) return;
        DropDead();
        auto e = std::make_shared<Entry>();
        e->invoker = h.Invoker();
        _entries.push_back(std::move(e));
    }
    // Removes the most recently added equal handler, as a managed delegate does.
    bool Remove(const HandlerType& h) {
        if (!h) return false;
        for (size_t i = _entries.size(); i-- > 0;) {
            if (_entries[i]->invoker->Equals(*h.Invoker())) {
                _entries[i]->removed = true;
                _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        }
        return false;
    }
    // Removes every handler held for `owner`: the members bound to it and the callables bound to
    // it with `Bind(owner, callable)`. Returns how many were removed.
    template <detail::EngineObjectOrInterface O>
    size_t RemoveAll(const O* owner) {
        const Object* o = detail::AsObject(owner);
        if (!o) return 0;
        const void* id = o->Life().get();
        return EraseWhere([id](const auto& invoker) { return invoker.Owner() == id; });
    }
    void Clear() {
        for (auto& e : _entries) e->removed = true;
        _entries.clear();
    }
    bool Contains(const HandlerType& h) const {
        for (auto& e : _entries)
            if (h && e->invoker->Equals(*h.Invoker())) return true;
        return false;
    }

    size_t Count() const {
        size_t n = 0;
        for (auto& e : _entries)
            if (!e->invoker->IsDead()) ++n;
        return n;
    }
    explicit operator bool() const { return Count() > 0; }
    friend bool operator==(const Delegate& d, std::nullptr_t) { return !d; }

    // Raises the delegate; the result is the last handler's.
    R operator()(Args... args) const { return const_cast<Delegate*>(this)->Raise(args...); }
    R Invoke(Args... args) const { return const_cast<Delegate*>(this)->Raise(args...); }

private:
    struct Entry {
        std::shared_ptr<detail::Invoker<R, Args...>> invoker;
        bool removed = false;
    };

    void CopyFrom(const Delegate& other) {
        for (auto& e : other._entries) {
            auto copy = std::make_shared<Entry>();
            copy->invoker = e->invoker->Clone();
            _entries.push_back(std::move(copy));
        }
    }

    R Raise(Args&... args) {
        if (_entries.empty()) {
            if constexpr (std::is_void_v<R>)
                return;
            else
                return R();
        }
        // After the first handler runs, `this` may be gone (a handler can destroy the delegate's
        // owner), so the walk touches only the snapshot; dead entries are dropped on the next Add.
        std::vector<std::shared_ptr<Entry>> snapshot = _entries;
        if constexpr (std::is_void_v<R>) {
            for (auto& e : snapshot) {
                if (e->removed || e->invoker->IsDead()) continue;
                if (!Call(*e, args...)) break;
            }
        } else {
            R result{};
            for (auto& e : snapshot) {
                if (e->removed || e->invoker->IsDead()) continue;
                if (!CallR(*e, result, args...)) break;
            }
            return result;
        }
    }

    static bool Call(Entry& e, Args&... args) {
        auto keep = e.invoker;  // a handler that removes itself is not freed while it runs
        try {
            keep->Invoke(args...);
            return true;
        } catch (const std::exception& ex) {
            detail::ReportHandlerException(ex.what());
        } catch (...) {
            detail::ReportHandlerException("unknown exception");
        }
        return false;
    }
    template <class Out>
    static bool CallR(Entry& e, Out& out, Args&... args) {
        auto keep = e.invoker;
        try {
            out = keep->Invoke(args...);
            return true;
        } catch (const std::exception& ex) {
            detail::ReportHandlerException(ex.what());
        } catch (...) {
            detail::ReportHandlerException("unknown exception");
        }
        return false;
    }

    void DropDead() {
        EraseWhere([](const auto& invoker) { return invoker.IsDead(); });
    }
    template <class P>
    size_t EraseWhere(P pred) {
        size_t erased = 0;
        for (size_t i = _entries.size(); i-- > 0;) {
            if (!pred(*_entries[i]->invoker)) continue;
            _entries[i]->removed = true;
            _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(i));
            ++erased;
        }
        return erased;
    }

    std::vector<std::shared_ptr<Entry>> _entries;
};

}  // namespace engine
