#pragma once
#include <cstddef>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref;

namespace detail {

// While a hierarchy is cloned, every Ref copied into the clone registers here; afterwards the
// references that point inside the original hierarchy are re-pointed at the copies.
class CloneContext {
public:
    using Patch = void (*)(void* ref, const CloneContext& context);

    CloneContext();
    ~CloneContext();
    CloneContext(const CloneContext&) = delete;
    CloneContext& operator=(const CloneContext&) = delete;

    static CloneContext* Current();

    void Map(const Object* original, Object* copy);
    Object* Find(const Object* original) const;
    void Track(void* ref, Patch patch) { _tracked.push_back({ref, patch}); }
    // Re-points the tracked references; ends tracking.
    void Apply();

private:
    struct Tracked {
        void* ref;
        Patch patch;
    };
    std::unordered_map<const Object*, Object*> _map;
    std::vector<Tracked> _tracked;
    CloneContext* _previous;
    bool _applied = false;
};

template <class T>
Object* AsObject(T* p) {
    if constexpr (std::is_base_of_v<Object, T>) {
        return const_cast<Object*>(static_cast<const Object*>(p));
    } else {
        return const_cast<Object*>(dynamic_cast<const Object*>(p));
    }
}

}  // namespace detail

// A weak handle to an engine object (or to an interface an engine object implements). It turns
// false the moment its target is destroyed, and is never dereferenced after that.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Reset(p); }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) { Reset(other.Get()); }

    Ref(const Ref& other) : _life(other._life), _ptr(other._ptr) { TrackForClone(); }
    Ref(Ref&& other) noexcept : _life(std::move(other._life)), _ptr(other._ptr) {
        other._ptr = nullptr;
        TrackForClone();
    }
    Ref& operator=(const Ref& other) {
        _life = other._life;
        _ptr = other._ptr;
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        _life = std::move(other._life);
        _ptr = other._ptr;
        other._ptr = nullptr;
        return *this;
    }
    Ref& operator=(T* p) {
        Reset(p);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        Reset(nullptr);
        return *this;
    }

    T* Get() const { return (_life && _life->object) ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

    // The object the handle was made for, alive or not (for identity comparisons only).
    const void* Identity() const { return _life.get(); }

private:
    void Reset(T* p) {
        _life.reset();
        _ptr = nullptr;
        if (!p) return;
        Object* o = detail::AsObject(p);
        if (o && o->IsAlive()) {
            _life = o->Life();
            _ptr = p;
        }
    }

    void TrackForClone() {
        if (auto* ctx = detail::CloneContext::Current()) {
            ctx->Track(this, [](void* r, const detail::CloneContext& c) {
                auto& self = *static_cast<Ref*>(r);
                Object* target = self._life ? self._life->object : nullptr;
                if (!target) return;
                if (Object* copy = c.Find(target)) {
                    T* typed = nullptr;
                    if constexpr (std::is_base_of_v<Object, T>) {
                        typed = dynamic_cast<T*>(copy);
                    } else {
                        typed = dynamic_cast<T*>(copy);
                    }
                    if (typed) self.Reset(typed);
                }
            });
        }
    }

    std::shared_ptr<detail::Liveness> _life;
    T* _ptr = nullptr;
};

// True while the object is alive; false for null and for destroyed objects.
template <class T>
bool Exists(const T* p) {
    if (!p) return false;
    Object* o = detail::AsObject(p);
    return o && o->IsAlive();
}

}  // namespace engine
