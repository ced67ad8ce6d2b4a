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

// A clone of a hierarchy in progress (per thread; a clone made inside a copy constructor nests).
// Before anything is copied, every object of the original hierarchy gets the liveness block its
// copy will own. The copy constructor of an object adopts its block, and a handle copied or
// copy-assigned meanwhile whose target lies in the hierarchy takes the copy's block at once. So a
// handle is re-pointed where it is made: nothing records where handles live, nothing is patched
// afterwards, and handles in containers, optionals and assigned members remap alike.
class CloneContext {
public:
    CloneContext();
    ~CloneContext();
    CloneContext(const CloneContext&) = delete;
    CloneContext& operator=(const CloneContext&) = delete;

    static CloneContext* Current() { return s_current; }

    // Makes the block for the future copy of `original` (before any copy is made).
    void Prepare(const Object& original);
    // The block prepared for `original`, handed out once (a second copy of one original is an
    // object of its own); null when `original` is not being cloned.
    std::shared_ptr<Liveness> Adopt(const Object& original);
    // The block a handle copied now holds: the copy's when `life` is that of an original in the
    // hierarchy, else `life` itself.
    const std::shared_ptr<Liveness>& Remap(const std::shared_ptr<Liveness>& life) const;
    // The original whose copy will own the prepared block `copyLife`; null for any other block.
    Object* OriginalOf(const Liveness* copyLife) const;

    // What a handle copy stores: `life`, remapped when a clone is in progress.
    static const std::shared_ptr<Liveness>& ForCopy(const std::shared_ptr<Liveness>& life) {
        CloneContext* ctx = s_current;
        if (ctx) [[unlikely]]
            return ctx->Remap(life);
        return life;
    }

private:
    struct Entry {
        std::shared_ptr<Liveness> copy;
        bool adopted = false;
    };
    std::unordered_map<const Liveness*, Entry> _copies;       // by the original's block
    std::unordered_map<const Liveness*, Object*> _originals;  // by the prepared block
    CloneContext* _previous;
    static constinit inline thread_local CloneContext* s_current = nullptr;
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
//
// Handles are main-thread only: the liveness block is read and cleared without synchronisation.
// Work done on another thread never holds, reads or returns a handle (nor a raw pointer to a
// component); it carries plain data and comes back to the main thread before touching objects.
//
// A handle keeps its target as the liveness block and the byte offset from the `Object` base to
// the `T` part. The offset is the same in a copy of the same type, which is what lets a clone
// re-point a handle before the copy exists (see CloneContext): a handle copied or copy-assigned
// during a clone, whose target lies in the cloned hierarchy, points at the target's copy. A handle
// made from a raw pointer never remaps (it names that very object), and a move keeps what it holds.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Reset(p); }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) { ConvertFrom(other); }

    Ref(const Ref& other) : _life(detail::CloneContext::ForCopy(other._life)), _offset(other._offset) {}
    Ref(Ref&& other) noexcept = default;
    Ref& operator=(const Ref& other) {
        _life = detail::CloneContext::ForCopy(other._life);
        _offset = other._offset;
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept = default;
    Ref& operator=(T* p) {
        Reset(p);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        Reset(nullptr);
        return *this;
    }

    T* Get() const {
        Object* o = _life ? _life->object : nullptr;
        return o ? At(o) : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return _life && _life->object; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a; }

    // The object the handle was made for, alive or not (for identity comparisons only).
    const void* Identity() const { return _life.get(); }

private:
    template <class U>
    friend class Ref;

    T* At(Object* base) const {
        return static_cast<T*>(static_cast<void*>(reinterpret_cast<char*>(base) + _offset));
    }

    void Reset(T* p) {
        _life.reset();
        _offset = 0;
        if (!p) return;
        Object* o = detail::AsObject(p);
        if (o && o->IsAlive()) {
            _life = o->Life();
            _offset = reinterpret_cast<const char*>(p) - reinterpret_cast<const char*>(o);
        }
    }

    // A converted handle remaps like a copy. Its offset comes from a live object: the target, or,
    // for a handle already re-pointed at a copy that is not made yet, that copy's original.
    template <class U>
    void ConvertFrom(const Ref<U>& other) {
        Object* base = other._life ? other._life->object : nullptr;
        if (!base && other._life)
            if (auto* ctx = detail::CloneContext::Current()) base = ctx->OriginalOf(other._life.get());
        if (!base) return;  // a dead handle converts to null
        U* from = other.At(base);
        T* to = from;
        _life = detail::CloneContext::ForCopy(other._life);
        _offset = other._offset + (reinterpret_cast<const char*>(to) - reinterpret_cast<const char*>(from));
    }

    std::shared_ptr<detail::Liveness> _life;
    std::ptrdiff_t _offset = 0;
};

// True while the object is alive; false for null and for destroyed objects.
template <class T>
bool Exists(const T* p) {
    if (!p) return false;
    Object* o = detail::AsObject(p);
    return o && o->IsAlive();
}

}  // namespace engine
