/*
 * Holds what the transports share: turning an answer into an image, releasing callbacks when a
 * send or the engine ends, and preparing text for the log. Headers are noted as they are added,
 * and the values collected there are what the log text later hides. A transport registered with
 * the engine is tracked weakly, so the registry does not keep it alive.
 */
#include "backend/web/IWebService.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/image/ImageCodec.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace backend {

std::shared_ptr<engine::Texture2D> IWebService::ResponseTexture() {
    // As the engine's image loading does: the texture takes the image's size, and an unreadable
    // body leaves the (logged) placeholder.
    auto texture = engine::Texture2D::Create(2, 2);
    std::vector<uint8_t> bytes = ResponseData();
    engine::LoadImage(*texture, bytes);
    return texture;
}

std::shared_ptr<engine::Sprite> IWebService::ResponseSprite() {
    std::shared_ptr<engine::Texture2D> texture = ResponseTexture();
    if (!texture) return nullptr;
    engine::Rect rect(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
    return engine::Sprite::Create(texture, rect, engine::Vector2(0.5f, 0.5f));
}

namespace {
// The transports bound to requests, per engine; dropped with the engine's registry.
struct OpenWebServices {
    std::vector<std::weak_ptr<IWebService>> open;
    ~OpenWebServices() {
        // The list is moved out first, because releasing callbacks can destroy requests and run
        // code that would otherwise change the list during the walk. Each locked handle keeps its
        // transport alive until its callbacks are cleared, even if they held the last other
        // reference.
        auto list = std::move(open);
        for (auto& weak : list)
            if (std::shared_ptr<IWebService> ws = weak.lock()) ws->EndWithEngineNow();
    }
};
}  // namespace

void IWebService::EndWithEngine() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    std::weak_ptr<IWebService> self = weak_from_this();
    if (!e || self.expired()) return;
    auto& open = e->GetRegistry().Get<OpenWebServices>().open;
    // Pruning on each registration keeps ended transports from piling up over a long session.
    std::erase_if(open, [](const auto& w) { return w.expired(); });
    open.push_back(std::move(self));
}

void IWebService::EndWithEngineNow() {
    ReleaseOutcomeCallbacks();
}

// A transport type with further outcome callbacks must override this and call it too, as
// ICachableWebService does for OnCacheLoaded; a callback left bound could keep its request alive.
void IWebService::ReleaseOutcomeCallbacks() {
    OnSuccess = nullptr;
    OnError = nullptr;
    OnDrop = nullptr;
    OnTimeout = nullptr;
    OnCancelled = nullptr;
}

// Matches regardless of letter case, partly by whole name and partly by substring: "X-Auth-Token"
// counts through "token", while "Idempotency-Key" does not count.
bool IWebService::IsCredentialHeader(const std::string& name) {
    std::string lower = name;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == "authorization" || lower == "proxy-authorization" || lower == "cookie" ||
           lower.find("token") != std::string::npos || lower.find("api-key") != std::string::npos ||
           lower.find("secret") != std::string::npos || lower.find("password") != std::string::npos;
}

void IWebService::NoteHeader(const std::string& name, const std::string& value) {
    // Ordinary values are kept as well, since one credential header makes LoggableText hide the
    // values of all headers, including those added before it.
    _headerValues.push_back(value);
    if (!IsCredentialHeader(name)) return;
    _sendsCredentials = true;
    engine::Logger& log = engine::CurrentLogger();
    log.AddSecret(value);
    // The bare credential of "Bearer <token>" (or any "<scheme> <credential>") is hidden on its own
    // too: an echo may quote it without its scheme.
    size_t space = value.find(' ');
    if (space != std::string::npos) log.AddSecret(value.substr(space + 1));
}

std::string IWebService::LoggableText(const std::string& text) const {
    if (_carriesCredentials) return {};
    std::string out = text;
    if (_sendsCredentials) {
        std::vector<std::string> values;
        for (const std::string& v : _headerValues) {
            // Very short values are left alone; replacing them would blot out unrelated text.
            if (v.size() < engine::Logger::kMinSecretLength) continue;
            values.push_back(v);
            size_t space = v.find(' ');
            if (space != std::string::npos && v.size() - space - 1 >= engine::Logger::kMinSecretLength)
                values.push_back(v.substr(space + 1));
        }
        // Longest first: a value inside a longer one must not leave part of the longer one behind.
        std::stable_sort(values.begin(), values.end(), [](auto& a, auto& b) { return a.size() > b.size(); });
        // The search resumes after the inserted text. Searching it again could loop forever if a
        // value occurred within it.
        for (const std::string& v : values)
            for (size_t pos = 0; (pos = out.find(v, pos)) != std::string::npos;) {
                out.replace(pos, v.size(), engine::Logger::kHiddenText);
                pos += std::char_traits<char>::length(engine::Logger::kHiddenText);
            }
    }
    // Shortening comes after hiding, so a value that straddles the limit is replaced whole and not
    // cut into an unrecognised piece.
    if (out.size() > kLoggedTextLimit) {
        const size_t total = text.size();
        // Steps back over UTF-8 continuation bytes: if a three-byte character starts at 1023, byte
        // 1024 is a continuation and the cut moves to 1023.
        size_t cut = kLoggedTextLimit;
        while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;  // whole characters
        out.resize(cut);
        out += "... (" + std::to_string(total) + " bytes in all)";
    }
    return out;
}

std::string IWebService::LoggableResponseText() const {
    return LoggableText(ResponseText());
}

}  // namespace backend
