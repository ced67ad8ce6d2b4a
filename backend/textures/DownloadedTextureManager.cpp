/*
 * Serves image requests from a queue that one worker routine empties entry by entry. Request joins
 * a waiting entry or appends a new one and starts ProcessQueue, which awaits Load for each attempt
 * and hands the final result to TextureReady. Load reads from the downloads folder or the content
 * host, and writes a host image to the folder before its entry receives it. _current and
 * _isProcessingQueue record what the worker is doing, and WorkerScope resets both when the
 * routine's frame goes away.
 */
#include "backend/textures/DownloadedTextureManager.h"

#include <filesystem>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

#include "backend/legacy/DatabaseManager.h"
#include "backend/web/WebServiceEngineRequestGet.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/net/DownloadHandlerTexture.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequestTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/services/DataPaths.h"
#include "engine/services/FileUtil.h"
#include "host/log/DeveloperLog.h"

namespace backend {

namespace {

using Status = DownloadedTexture::StatusValues;

struct ContentHosts {
    std::string develop;
    std::string staging;
    std::string production;
};

// Null without a current engine; SetContentHost then does nothing and ContentHost answers an empty
// string.
ContentHosts* Hosts() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? &e->GetRegistry().Get<ContentHosts>() : nullptr;
}

// The engine's texture request over the engine transport: decoded for drawing only (no readable
// copy stays), and its success line leaves out the image bytes.
class TextureRequest : public WebServiceEngineRequestGet {
public:
    // The decoded image of a successful answer; null (logged) when the bytes are no image.
    std::shared_ptr<engine::Texture2D> Texture() const {
        return _webRequest ? engine::net::DownloadHandlerTexture::GetContent(*_webRequest) : nullptr;
    }

protected:
    std::shared_ptr<engine::net::WebRequest> WebRequest() override {
        return engine::net::WebRequestTexture::GetTexture(_url, true);
    }
    void LogSuccess() override {
        host::DeveloperLog::Log("RequestSuccess: " + _url + " \n responseCode: " + ResponseCode());
    }
};

// What one load brought back.
struct LoadOutcome {
    // Load waits on this flag, so the handlers set it last, once the texture, bytes or error are
    // in place.
    bool done = false;
    std::shared_ptr<engine::Texture2D> texture;
    std::vector<uint8_t> bytes;
    std::string error;
};

}  // namespace

// Lives in the worker routine's frame: however the routine ends, the flag comes down, and an entry
// it was on when it was stopped waits again at the front.
struct DownloadedTextureManager::WorkerScope {
    engine::Ref<DownloadedTextureManager> manager;
    ~WorkerScope() {
        DownloadedTextureManager* m = manager.Get();
        if (!m) return;
        m->_isProcessingQueue = false;
        // Null after a normal end, since the loop leaves with _current empty. Otherwise the worker
        // was cut off during a load or a pause, and the entry goes back to Initializing because it
        // is waiting again.
        std::shared_ptr<DownloadedTextureInternal> current = std::move(m->_current);
        m->_current.reset();
        if (current && current->Status() != Status::Released) {
            current->SetStatus(Status::Initializing);
            m->_downloadQueue.push_front(current);
        }
    }
};

std::shared_ptr<engine::Texture2D> DownloadedTextureManager::LoadingTexture() const {
    return _loadingSprite ? _loadingSprite->GetTexture() : nullptr;
}

void DownloadedTextureManager::WhenCreated() {
    Singleton::WhenCreated();
    _downloadQueue.clear();
}

DownloadedTextureManager::Handle DownloadedTextureManager::GetSprite(
    const std::string& relativeUrl, const std::optional<std::string>& sortKey,
    DownloadedTexture::ReadyCallback onReady) {
    return Request(relativeUrl, sortKey, std::move(onReady), true);
}

DownloadedTextureManager::Handle DownloadedTextureManager::GetTexture(
    const std::string& relativeUrl, const std::optional<std::string>& sortKey,
    DownloadedTexture::ReadyCallback onReady) {
    return Request(relativeUrl, sortKey, std::move(onReady), false);
}

DownloadedTextureManager::Handle DownloadedTextureManager::Request(const std::string& relativeUrl,
                                                                   const std::optional<std::string>& sortKey,
                                                                   DownloadedTexture::ReadyCallback onReady,
                                                                   bool createSprite) {
    // Only waiting entries are searched. The one being loaded has already left the queue, so a
    // request for its path gets an entry of its own, which can then load from the file the first
    // one wrote. A joined entry also keeps its first requester's sort key.
    for (const auto& waiting : _downloadQueue) {
        // A waiting entry that every holder released is nobody's any more.
        if (!waiting || waiting->Status() == Status::Released || waiting->RelativeUrl() != relativeUrl)
            continue;
        waiting->AddHolder();
        if (onReady) waiting->OnTextureReady += std::move(onReady);
        return waiting;
    }
    auto entry = std::make_shared<DownloadedTextureInternal>(relativeUrl, createSprite,
                                                             sortKey.value_or(relativeUrl), _loadingSprite);
    if (onReady) entry->OnTextureReady += std::move(onReady);
    _downloadQueue.push_back(entry);
    // A running worker reaches the new entry by itself, so a routine is started only when none is
    // marked as running.
    if (!_isProcessingQueue) StartRoutine(ProcessQueue());
    return entry;
}

engine::Routine DownloadedTextureManager::ProcessQueue() {
    _isProcessingQueue = true;
    WorkerScope scope{engine::Ref<DownloadedTextureManager>(this)};
    while (true) {
        _current.reset();
        // Entries released while they waited are dropped here without a load; the loop goes on
        // until it finds a live one or the queue is empty.
        while (!_downloadQueue.empty() && !_current) {
            _current = _downloadQueue.front();
            _downloadQueue.pop_front();
            if (_current && _current->Status() == Status::Released) _current.reset();
        }
        if (!_current) break;
        std::shared_ptr<DownloadedTextureInternal> entry = _current;

        // A refused path is never loaded, neither from the folder nor from the host; its handle
        // goes straight to TextureReady in Error.
        if (!entry->PathRejectReason().empty()) {
            engine::Debug::LogError("DownloadedTexture: refused the path \"" + entry->RelativeUrl() +
                                    "\": " + entry->PathRejectReason());
            entry->SetStatus(Status::Error);
        } else {
            auto loaded = std::make_shared<bool>(false);
            int failures = 0;
            bool fileFailed = false;
            // Each pass is one attempt. With a damaged file and a host that keeps failing, the
            // passes are: file, host (failures 1), pause, host (2), pause, host (3), stop. That
            // makes four loads and two pauses, and the Error status set by the last Load stays for
            // TextureReady.
            while (true) {
                bool fromFile = !fileFailed && entry->IsCached();
                if (fromFile) {
                    co_await Load(entry, entry->LocalLoadUrl(), false, loaded);
                } else {
                    co_await Load(entry, entry->RemoteUrl(), true, loaded);
                }
                if (*loaded || entry->Status() == Status::Released) break;
                DatabaseManager::Log("Retrying texture: " + entry->RelativeUrl());
                if (fromFile) {
                    // A damaged file: fetched again at once, and not counted against the network.
                    engine::File::Delete(entry->LocalPath());
                    // Keeps the next passes away from the folder even if the file could not be
                    // deleted.
                    fileFailed = true;
                    continue;
                }
                if (++failures >= MaxAttempts) break;
                co_await engine::WaitForSecondsRealtime{RetryPauseSeconds};
                // The last holder may have let go during the pause, and another download would
                // then serve nobody.
                if (entry->Status() == Status::Released) break;
            }
        }
        // Cleared before the handlers run: if the worker is stopped from here on, WorkerScope must
        // not queue a finished entry again. The local entry keeps the object alive meanwhile.
        _current.reset();
        TextureReady(entry);
        // Finished entries are handed over in separate frames, and requests made by the handlers
        // are in the queue before the worker looks at it again.
        co_await engine::NextFrame{};
    }
}

// The routine returns no value, so the result travels through loaded: false from the start and
// true only after the last step. A failed attempt leaves the reason in the log and Error in the
// entry's status.
engine::Routine DownloadedTextureManager::Load(std::shared_ptr<DownloadedTextureInternal> entry,
                                               std::string url, bool writeToCache,
                                               std::shared_ptr<bool> loaded) {
    *loaded = false;
    // This also wipes the Error left by an earlier attempt; otherwise TextureReady would report a
    // successful retry as failed. A Released entry keeps its status.
    entry->SetStatus(Status::Loading);
    auto outcome = std::make_shared<LoadOutcome>();
    auto request = std::make_shared<TextureRequest>();
    request->SetUrl(url);
    request->OnSuccess += [outcome, writeToCache](IWebService* ws) {
        auto* answer = dynamic_cast<TextureRequest*>(ws);
        outcome->texture = answer ? answer->Texture() : nullptr;
        if (!outcome->texture) {
            outcome->error = "the answer is no image";
        } else if (writeToCache) {
            // Bytes are kept only once they have decoded as an image, so an answer that is no
            // image is never written to the folder.
            outcome->bytes = ws->ResponseData();
        }
        outcome->done = true;
    };
    auto failed = [outcome](IWebService* ws) {
        outcome->error = ws->Error().empty() ? std::string("the request did not complete") : ws->Error();
        outcome->done = true;
    };
    // Each of these endings must set done, or the wait below would go on for ever.
    request->OnError += failed;
    request->OnTimeout += failed;
    request->OnDrop += failed;
    request->OnCancelled += failed;
    // Stopped half way (the worker's object went away): the transfer must not outlive the wait.
    struct Abandon {
        std::shared_ptr<TextureRequest> request;
        std::shared_ptr<LoadOutcome> outcome;
        ~Abandon() {
            // Once done is set this does nothing. It acts when the frame is destroyed in the
            // middle of the wait; the handlers share ownership of outcome, so one that still runs
            // afterwards writes to a live object.
            if (!outcome->done && engine::Engine::CurrentOrNull()) request->RequestDispose();
        }
    } abandon{request, outcome};
    // Sent only after the handlers and the guard are in place, so that an immediate answer is not
    // missed.
    request->Send();
    while (!outcome->done) co_await engine::NextFrame{};

    if (!outcome->texture) {
        engine::Debug::LogError(url + " - " + outcome->error);
        entry->SetStatus(Status::Error);
        co_return;
    }
    // The file is written even if the entry was released meanwhile, so the download still serves
    // later requests. A failed write is only logged: the image is in memory and the load counts as
    // successful.
    if (writeToCache) {
        std::string path = entry->LocalPath();
        std::string folder = std::filesystem::path(path).parent_path().string();
        // Written beside the file and renamed over it, so a crash never leaves half an image. Not
        // synced: this runs on the main thread, a busy disk can take a second to sync, and an image
        // a power cut leaves empty is a damaged file, fetched again when next asked for.
        if (!engine::File::CreateDirectory(folder) || !engine::File::WriteAtomicallyUnsynced(path, outcome->bytes))
            engine::Debug::LogError("DownloadedTexture: could not keep " + url + " in " + path);
    }
    if (entry->Status() == Status::Released) {
        // Its holders let go while it loaded: nobody will destroy it later.
        engine::Destroy(outcome->texture.get());
    } else {
        entry->SetLoadedTexture(outcome->texture);
    }
    *loaded = true;
}

// A released entry gets no callback. One in Error keeps its placeholder texture and sprite, but
// its handlers are still called. Otherwise the sprite is set before the status, so handlers that
// see Ready find everything in place.
void DownloadedTextureManager::TextureReady(const std::shared_ptr<DownloadedTextureInternal>& entry) {
    if (entry->Status() == Status::Released) return;
    if (entry->Status() != Status::Error) {
        if (entry->CreateSprite()) {
            const std::shared_ptr<engine::Texture2D>& texture = entry->GetTexture();
            engine::Rect rect(0, 0, static_cast<float>(texture->Width()),
                              static_cast<float>(texture->Height()));
            entry->SetReadySprite(engine::Sprite::Create(texture, rect, engine::Vector2(0.5f, 0.5f)));
        } else {
            // Takes the placeholder sprite away, so a texture request does not go on showing it
            // beside the real texture.
            entry->SetReadySprite(nullptr);
        }
        entry->SetStatus(Status::Ready);
    }
    if (entry->OnTextureReady) entry->OnTextureReady(entry);
}

// With waiting keys a, b, a, c and the list c, x, a, c the result is c, a, a, b: x matches
// nothing, and the second c is skipped because placed already holds it. The entry being loaded is
// not in the queue and is not affected.
void DownloadedTextureManager::ReprioritizeSortKeys(const std::vector<std::string>& priorityList) {
    if (_downloadQueue.empty()) return;
    std::unordered_map<std::string, std::vector<std::shared_ptr<DownloadedTextureInternal>>> byKey;
    std::vector<std::shared_ptr<DownloadedTextureInternal>> former;
    for (auto& entry : _downloadQueue) {
        if (!entry) continue;
        byKey[entry->SortKey()].push_back(entry);
        former.push_back(entry);
    }
    std::deque<std::shared_ptr<DownloadedTextureInternal>> reordered;
    std::unordered_set<std::string> placed;
    for (const std::string& key : priorityList) {
        auto it = byKey.find(key);
        if (it == byKey.end() || !placed.insert(key).second) continue;
        reordered.insert(reordered.end(), it->second.begin(), it->second.end());
    }
    for (auto& entry : former)
        if (!placed.count(entry->SortKey())) reordered.push_back(entry);
    _downloadQueue = std::move(reordered);
}

void DownloadedTextureManager::ClearCache() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    if (!e) return;
    std::string path = engine::File::Combine(e->Paths().PersistentDataPath(), CacheRoot);
    // The error code overloads report a failure instead of throwing. A missing folder is no error
    // and counts as cleared.
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) std::filesystem::remove_all(path, ec);
    if (ec) {
        engine::Debug::LogError("Failed to clear the DownloadedTexture cache: \n" + ec.message());
        return;
    }
    engine::Debug::Log("DownloadedTexture Cache cleared successfully: " + path);
}

void DownloadedTextureManager::SetContentHost(BuildType buildType, const std::string& url) {
    ContentHosts* hosts = Hosts();
    if (!hosts) return;
    // RemoteUrl joins host and path without a separator, hence the slash: "host/images" is kept as
    // "host/images/". An empty value stays empty, which still reads as not configured.
    std::string value = url.empty() || url.back() == '/' ? url : url + "/";
    switch (buildType) {
        case BuildType::Production:
            hosts->production = value;
            break;
        case BuildType::Staging:
            hosts->staging = value;
            break;
        default:
            hosts->develop = value;
            break;
    }
}

std::string DownloadedTextureManager::ContentHost(BuildType buildType) {
    ContentHosts* hosts = Hosts();
    if (!hosts) return {};
    switch (buildType) {
        case BuildType::Production:
            return hosts->production;
        case BuildType::Staging:
            return hosts->staging;
        default:
            return hosts->develop;
    }
}

std::string DownloadedTextureManager::ContentHost() {
    DatabaseManager* manager = DatabaseManager::Instance();
    // Looked up on each call, so a changed build type applies from the next remote attempt. A
    // manager without a configuration also counts as Develop.
    const auto& config = manager ? manager->GetDatabaseManagerConfig() : nullptr;
    return ContentHost(config ? config->buildType : BuildType::Develop);
}

}  // namespace backend
