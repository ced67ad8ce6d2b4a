#pragma once
#include "engine/tween/ValueTween.h"

namespace engine::detail {

// A value tween of one engine object that holds it weakly: once the object is destroyed the
// start value is a default and nothing is written, and the manager kills the tween (the object
// is its target). `touches`, when given, is where in the object each update writes, which the
// manager asks the cache for ahead of the update (otherwise it asks for the object's start).
template <class C, class T, class Getter, class Setter>
TweenPtr BoundTween(C& object, T end, float duration, Getter get, Setter set, const void* touches = nullptr) {
    return MakeAccessTween<T>(ObjectAccess<C, T, Getter, Setter>{&object, object.Life(), std::move(get), std::move(set)},
                              end, duration, false, touches)
        ->SetTarget(static_cast<const Object*>(&object));
}

}  // namespace engine::detail
