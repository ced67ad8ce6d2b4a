/*
 * Gives objects their ids and liveness blocks, makes type names readable and redirects handles
 * while a hierarchy is cloned. A clone must prepare a block for each original before copying
 * starts; the copy constructor then adopts it, which brings handles copied earlier to life. A copy
 * with no prepared block gets a new one.
 */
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

std::shared_ptr<detail::Liveness> LifeForCopyOf(const Object& original) {
    auto* ctx = detail::CloneContext::Current();
    return ctx ? ctx->Adopt(original) : nullptr;
}
}  // namespace

Object::Object() : Object(std::shared_ptr<detail::Liveness>()) {}

Object::Object(std::shared_ptr<detail::Liveness> life)
    : _instanceId(g_nextInstanceId++), _life(life ? std::move(life) : std::make_shared<detail::Liveness>()) {
    // Handles turn true here, before the derived parts of the object are constructed.
    _life->object = this;
}

Object::Object(const Object& other) : Object(LifeForCopyOf(other)) {}

Object::~Object() {
    // Runs after the derived destructors, so handles stay true during those unless MarkDead was
    // called first. The block itself lives on while handles share it.
    _life->object = nullptr;
}

std::string Object::TypeName() const {
    return ShortTypeName(typeid(*this));
}

std::string ShortTypeName(const std::type_info& type) {
    // Demangling is slow; names are asked for in hot paths (pref keys, identification).
    static std::mutex mutex;
    // Keyed by address: a type with a second type_info object simply gets another entry.
    static std::unordered_map<const std::type_info*, std::string> cache;
    std::lock_guard lock(mutex);
    auto it = cache.find(&type);
    if (it != cache.end()) return it->second;
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string full = (status == 0 && demangled) ? demangled : type.name();
    // The demangler allocates with malloc; after a failure this frees null, which does nothing.
    std::free(demangled);
    // Drop template arguments and namespaces: "ns::Foo<int>" -> "Foo".
    std::string base = full.substr(0, full.find('<'));
    // Searched after the cut, because in "ns::Foo<a::B>" the last "::" lies inside the arguments.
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
        // Steps over both colons, so "engine::detail::Liveness" becomes "engine.detail.Liveness".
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

// Contexts form a stack per thread, so they must end in reverse order on the thread that made
// them.
CloneContext::CloneContext() : _previous(s_current) {
    s_current = this;
}

CloneContext::~CloneContext() {
    s_current = _previous;
}

void CloneContext::Prepare(const Object& original) {
    auto [it, added] = _copies.try_emplace(original.Life().get());
    // Preparing an original twice keeps the first block, which handles may already hold.
    if (!added) return;
    it->second.copy = std::make_shared<Liveness>();
    // Until a copy adopts the block its object is null, so a converting handle works out its
    // offset from this original.
    _originals.emplace(it->second.copy.get(), const_cast<Object*>(&original));
}

std::shared_ptr<Liveness> CloneContext::Adopt(const Object& original) {
    auto it = _copies.find(original.Life().get());
    // A second copy gets null and thus its own block; if two objects shared one, destroying either
    // would turn the other's handles false.
    if (it == _copies.end() || it->second.adopted) return nullptr;
    it->second.adopted = true;
    return it->second.copy;
}

// Returns a reference to the argument or to this context's entry, so it must be copied before
// either goes away.
const std::shared_ptr<Liveness>& CloneContext::Remap(const std::shared_ptr<Liveness>& life) const {
    auto it = _copies.find(life.get());
    return it == _copies.end() ? life : it->second.copy;
}

Object* CloneContext::OriginalOf(const Liveness* copyLife) const {
    auto it = _originals.find(copyLife);
    return it == _originals.end() ? nullptr : it->second;
}

void ReportHandlerException(const char* what) {
    Debug::LogException(std::string("Exception in event handler: ") + (what ? what : ""));
}

}  // namespace detail
}  // namespace engine
