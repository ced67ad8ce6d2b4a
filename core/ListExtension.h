#pragma once
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/Random.h"

namespace core {

struct ListExtension {
    // An element drawn uniformly with the engine's random source. An empty list logs an error and
    // gives a default T.
    template <class T>
    static T Random(const std::vector<T>& list) {
        engine::Engine* e = engine::Engine::CurrentOrNull();
        if (list.empty() || !e) {
            engine::Debug::LogError("ListExtension.Random: the list is empty");
            return T{};
        }
        return list[static_cast<size_t>(e->GetRandom().Range(0, static_cast<int>(list.size())))];
    }

    // Fisher-Yates from the end, drawing from the list helpers' own generator (seeded from the
    // wall clock on first use in each engine).
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        engine::Random& rng = Rng();
        size_t n = list.size();
        while (n > 1) {
            size_t k = static_cast<size_t>(rng.Range(0, static_cast<int>(n)));
            --n;
            std::swap(list[k], list[n]);
        }
    }

    static engine::Random& Rng();
};

}  // namespace core
