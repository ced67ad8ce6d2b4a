/*
 * Opens the codec library at most once per process by default and hands out its function table or
 * the reason it could not be had. MediaModule() keeps what LoadMediaModule found among
 * DefaultCandidates in a static, so a failure is remembered like a success and not tried again. An
 * override pointer is looked at before that static on each call.
 */
#include "engine/media/MediaModule.h"

#include <dlfcn.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <thread>

namespace engine::detail {

namespace {

std::atomic<const MediaModuleLoad*> g_override{nullptr};

std::vector<std::string> DefaultCandidates() {
    std::vector<std::string> out;
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) out.push_back((exe.parent_path() / kMediaModuleFile).string());
#ifdef GAMELAYER_MEDIA_MODULE_BUILD_PATH
    // Made in place: a temporary string moved in makes GCC 12 warn falsely (-Warray-bounds).
    out.emplace_back(GAMELAYER_MEDIA_MODULE_BUILD_PATH);
#endif
    return out;
}

}  // namespace

MediaModuleLoad LoadMediaModule(const std::vector<std::string>& candidates) {
    MediaModuleLoad load;
    std::string looked;
    for (const std::string& path : candidates) {
        std::error_code ec;
        // Only a path that is no regular file moves the search on; a file that exists but fails to
        // load, or is the wrong one, ends it with an error.
        if (!std::filesystem::is_regular_file(path, ec)) {
            looked += (looked.empty() ? "" : ", ") + path;
            continue;
        }
        // The handle is never closed and RTLD_NODELETE keeps the code mapped, so the function
        // pointers in the table stay valid; RTLD_LOCAL keeps the module's symbols out of the
        // lookup of other libraries.
        void* handle = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL | RTLD_NODELETE);
        if (!handle) {
            const char* why = dlerror();
            load.error = "the media module " + path + " cannot be loaded: " + (why ? why : "unknown error");
            return load;
        }
        using Entry = const MediaCodecs* (*)();
        auto entry = reinterpret_cast<Entry>(dlsym(handle, kMediaCodecsEntry));
        const MediaCodecs* codecs = entry ? entry() : nullptr;
        if (!codecs) {
            load.error = "the file " + path + " is not the media module (it has no " + kMediaCodecsEntry + ")";
            return load;
        }
        if (codecs->version != kMediaCodecsVersion) {
            load.error = "the media module " + path + " belongs to another build (version " +
                         std::to_string(codecs->version) + ", not " + std::to_string(kMediaCodecsVersion) + ")";
            return load;
        }
        load.codecs = codecs;
        return load;
    }
    load.error = std::string("the media module ") + kMediaModuleFile + " is missing (looked for " +
                 (looked.empty() ? std::string("nowhere") : looked) + ")";
    return load;
}

const MediaModuleLoad& MediaModule() {
    if (const MediaModuleLoad* load = g_override.load(std::memory_order_acquire)) return *load;
    static const MediaModuleLoad load = LoadMediaModule(DefaultCandidates());
    return load;
}

MediaModuleOverride::MediaModuleOverride(MediaModuleLoad load) : _load(std::move(load)) {
    // The pointer leads into this object, so it must outlive its use; release pairs with the
    // acquire in MediaModule(), which therefore sees a filled `_load`.
    g_override.store(&_load, std::memory_order_release);
}

MediaModuleOverride::~MediaModuleOverride() {
    g_override.store(nullptr, std::memory_order_release);
}

void PreloadMediaModule() {
    static std::once_flag once;
    std::call_once(once, [] { std::thread([] { MediaModule(); }).detach(); });
}

}  // namespace engine::detail
