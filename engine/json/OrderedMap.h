#pragma once
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

// A dictionary that iterates in insertion order. Game code walks many of its maps "in order"
// (rewards, counts per id, wire maps), and the JSON writer must emit them as they were filled.
//
// Entries live in a list (stable addresses, O(1) erase that keeps the order of the rest); a hash
// index of pointers to the entries' keys makes lookup O(1). A sorted vector was the alternative;
// it loses on the erase-in-the-middle pattern the game uses while iterating copies.
//
// Erasing an entry and adding a key later appends the new key at the end. (A .NET dictionary
// would reuse the freed slot; we keep plain insertion order, which is what callers rely on.)
template <class K, class V, class Hash = std::hash<K>, class KeyEqual = std::equal_to<K>>
class OrderedMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<const K, V>;
    using iterator = typename std::list<value_type>::iterator;
    using const_iterator = typename std::list<value_type>::const_iterator;
    using size_type = std::size_t;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) {
        for (const auto& e : entries) Insert(e.first, e.second);
    }
    OrderedMap(const OrderedMap& other) { CopyFrom(other); }
    OrderedMap& operator=(const OrderedMap& other) {
        if (this != &other) {
            Clear();
            CopyFrom(other);
        }
        return *this;
    }
    // Moving a std::list keeps its nodes, so the index's key pointers stay valid.
    OrderedMap(OrderedMap&&) noexcept = default;
    OrderedMap& operator=(OrderedMap&&) noexcept = default;

    // Inserts a default value at the end when the key is new (the C# indexer's set path).
    V& operator[](const K& key) {
        if (auto it = _index.find(&key); it != _index.end()) return it->second->second;
        return Append(key, V{})->second;
    }

    // Silent lookup (TryGetValue): the value, or null.
    V* Find(const K& key) {
        auto it = _index.find(&key);
        return it == _index.end() ? nullptr : &it->second->second;
    }
    const V* Find(const K& key) const {
        auto it = _index.find(&key);
        return it == _index.end() ? nullptr : &it->second->second;
    }

    // The indexer's get path: a missing key is the system's "key not found" failure, logged, and
    // gives null instead of throwing.
    V* At(const K& key) {
        V* v = Find(key);
        if (!v) Debug::LogError("The given key was not present in the dictionary.");
        return v;
    }
    const V* At(const K& key) const {
        const V* v = Find(key);
        if (!v) Debug::LogError("The given key was not present in the dictionary.");
        return v;
    }

    bool TryGetValue(const K& key, V& out) const {
        const V* v = Find(key);
        if (v) out = *v;
        return v != nullptr;
    }

    bool Contains(const K& key) const { return _index.find(&key) != _index.end(); }

    // Adds at the end; a duplicate key changes nothing and returns false.
    bool Insert(const K& key, V value) {
        if (Contains(key)) return false;
        Append(key, std::move(value));
        return true;
    }

    // Sets the value, keeping the key's place when it exists.
    void Set(const K& key, V value) { (*this)[key] = std::move(value); }

    bool Erase(const K& key) {
        auto it = _index.find(&key);
        if (it == _index.end()) return false;
        auto entry = it->second;
        _index.erase(it);  // before the node goes: the index key points into it
        _entries.erase(entry);
        return true;
    }
    iterator Erase(const_iterator pos) {
        _index.erase(&pos->first);
        return _entries.erase(pos);
    }

    size_type Size() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }
    void Clear() {
        _index.clear();
        _entries.clear();
    }

    std::vector<K> Keys() const {
        std::vector<K> keys;
        keys.reserve(_entries.size());
        for (const auto& e : _entries) keys.push_back(e.first);
        return keys;
    }
    std::vector<V> Values() const {
        std::vector<V> values;
        values.reserve(_entries.size());
        for (const auto& e : _entries) values.push_back(e.second);
        return values;
    }

    iterator begin() { return _entries.begin(); }
    iterator end() { return _entries.end(); }
    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }

    // Same entries in the same order.
    friend bool operator==(const OrderedMap& a, const OrderedMap& b) { return a._entries == b._entries; }

private:
    struct KeyPtrHash {
        size_t operator()(const K* k) const { return Hash{}(*k); }
    };
    struct KeyPtrEqual {
        bool operator()(const K* a, const K* b) const { return KeyEqual{}(*a, *b); }
    };

    iterator Append(const K& key, V value) {
        auto it = _entries.emplace(_entries.end(), key, std::move(value));
        _index.emplace(&it->first, it);
        return it;
    }
    void CopyFrom(const OrderedMap& other) {
        _index.reserve(other.Size());
        for (const auto& e : other._entries) Append(e.first, e.second);
    }

    std::list<value_type> _entries;
    std::unordered_map<const K*, iterator, KeyPtrHash, KeyPtrEqual> _index;
};

}  // namespace engine
