#pragma once
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine::detail {

// A getter/setter tween of one engine object that holds it weakly: once the object is destroyed
// the getter gives a default and the setter does nothing, and the manager kills the tween
// (the object is its target).
template <class C, class T, class Get, class Set>
TweenPtr BoundTween(C& object, T end, float duration, Get get, Set set) {
    Ref<C> ref(&object);
    return Tween::To(
               [ref, get]() -> T {
                   C* p = ref.Get();
                   return p ? get(*p) : T{};
               },
               [ref, set](T v) {
                   if (C* p = ref.Get()) set(*p, v);
               },
               end, duration)
        ->SetTarget(static_cast<const Object*>(&object));
}

}  // namespace engine::detail
