#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

namespace detail {
// One address per entry type. A file-local type (in an anonymous namespace) gets its own in each
// file, where `type_index` may not tell two such types of one name apart (clang with libstdc++
// compares their names).
template <class T>
inline const char kRegistryKey = 0;
}  // namespace detail

// Per-engine home of what a managed runtime keeps in static fields: singleton registrations,
// static events, pools, flags. A fresh engine starts with an empty registry, so every test
// starts clean. Entries are created on first use and destroyed with the engine, newest first.
class Registry {
public:
    Registry() = default;
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;
    ~Registry() { Clear(); }

    template <class T>
    T& Get() {
        auto it = _entries.find(&detail::kRegistryKey<T>);
        if (it != _entries.end()) return *static_cast<T*>(it->second.get());
        auto holder = std::shared_ptr<void>(new T(), [](void* p) { delete static_cast<T*>(p); });
        T* raw = static_cast<T*>(holder.get());
        _entries.emplace(&detail::kRegistryKey<T>, holder);
        _order.push_back(std::move(holder));
        return *raw;
    }

    template <class T>
    T* Find() {
        auto it = _entries.find(&detail::kRegistryKey<T>);
        return it == _entries.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    void Clear() {
        _entries.clear();
        while (!_order.empty()) _order.pop_back();
    }

private:
    std::unordered_map<const void*, std::shared_ptr<void>> _entries;
    std::vector<std::shared_ptr<void>> _order;
};

}  // namespace engine
