#include "engine/core/Object.h"

#include <cxxabi.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace engine {

namespace {
std::atomic<int> g_nextInstanceId{1};
thread_local detail::CloneContext* t_cloneContext = nullptr;
}  // namespace

Object::Object() : _instanceId(g_nextInstanceId++), _life(std::make_shared<detail::Liveness>()) {
    _life->object = this;
}

Object::Object(const Object&) : Object() {}

Object::~Object() {
    _life->object = nullptr;
}

std::string Object::TypeName() const {
    return ShortTypeName(typeid(*this));
}

std::string ShortTypeName(const std::type_info& type) {
    // Demangling is slow; names are asked for in hot paths (pref keys, identification).
    static std::mutex mutex;
    static std::unordered_map<const std::type_info*, std::string> cache;
    std::lock_guard lock(mutex);
    auto it = cache.find(&type);
    if (it != cache.end()) return it->second;
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string full = (status == 0 && demangled) ? demangled : type.name();
    std::free(demangled);
    // Drop template arguments and namespaces: "ns::Foo<int>" -> "Foo".
    std::string base = full.substr(0, full.find('<'));
    auto colon = base.rfind("::");
    std::string name = colon == std::string::npos ? base : base.substr(colon + 2);
    cache.emplace(&type, name);
    return name;
}

std::string FullTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string full = (status == 0 && demangled) ? demangled : type.name();
    std::free(demangled);
    full = full.substr(0, full.find('<'));
    // Types in anonymous namespaces or function scopes keep only their readable tail.
    for (const char* noise : {"(anonymous namespace)::", "{anonymous}::"}) {
        for (auto pos = full.find(noise); pos != std::string::npos; pos = full.find(noise))
            full.erase(pos, std::strlen(noise));
    }
    std::string out;
    for (size_t i = 0; i < full.size(); ++i) {
        if (full.compare(i, 2, "::") == 0) {
            out += '.';
            ++i;
        } else {
            out += full[i];
        }
    }
    return out;
}

namespace detail {

CloneContext::CloneContext() : _previous(t_cloneContext) {
    t_cloneContext = this;
}

CloneContext::~CloneContext() {
    if (!_applied) t_cloneContext = _previous;
}

CloneContext* CloneContext::Current() {
    return t_cloneContext;
}

void CloneContext::Map(const Object* original, Object* copy) {
    _map[original] = copy;
}

Object* CloneContext::Find(const Object* original) const {
    auto it = _map.find(original);
    return it == _map.end() ? nullptr : it->second;
}

void CloneContext::Apply() {
    // Tracking ends first: re-pointing assigns references, which must not register again.
    t_cloneContext = _previous;
    _applied = true;
    for (auto& t : _tracked) t.patch(t.ref, *this);
    _tracked.clear();
}

void ReportHandlerException(const char* what) {
    Debug::LogException(std::string("Exception in event handler: ") + (what ? what : ""));
}

}  // namespace detail
}  // namespace engine
