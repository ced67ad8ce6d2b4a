/*
 * Loads, instantiates and releases content by key, fetching the catalog and bundles when they are
 * needed. An operation on a key waits in WhenCatalog, has EnsureBundles fetch what the cache
 * lacks, and completes through Settle or, for a scene, from the engine's load. Impl holds the
 * shared state: catalog, running downloads, loaded assets with reference counts, and tracked
 * instances. Its callbacks hold weak pointers and look downloads up by name and id, so a late
 * answer finds nothing to change. That state belongs to the main thread; a worker only checks
 * bundle bytes and writes them into the cache.
 */
#include "engine/content/ContentSystem.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>

#include "engine/archive/ZipReader.h"
#include "engine/content/BundleCache.h"
#include "engine/content/FolderContentFetcher.h"
#include "engine/content/HttpContentFetcher.h"
#include "engine/content/TemplateAsset.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/WorkerPool.h"
#include "engine/services/DataPaths.h"
#include "engine/services/FileUtil.h"

namespace engine::content {

namespace fs = std::filesystem;

// Does not touch setPositionRotation, the flag by which InstantiateAsync chooses between this
// placement and the one made by At.
InstantiationParameters InstantiationParameters::Under(Transform* parent, bool instantiateInWorldSpace) {
    InstantiationParameters p;
    p.parent = parent;
    p.instantiateInWorldSpace = instantiateInWorldSpace;
    return p;
}

// setPositionRotation makes InstantiateAsync pass on position and rotation;
// instantiateInWorldSpace is not read on that path.
InstantiationParameters InstantiationParameters::At(const Vector3& position, const Quaternion& rotation,
                                                    Transform* parent) {
    InstantiationParameters p;
    p.position = position;
    p.rotation = rotation;
    p.parent = parent;
    p.setPositionRotation = true;
    return p;
}

namespace {

// compare clips the range to the string, so a text shorter than the prefix is simply unequal.
bool StartsWith(const std::string& s, std::string_view prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

// "file:///a%20b" -> "/a b".
std::string PathFromFileUri(const std::string& uri) {
    std::string rest = uri.substr(7);
    // The host name is cut off but its slash kept: "localhost/a" becomes "/a".
    if (StartsWith(rest, "localhost/")) rest = rest.substr(9);
    std::string out;
    for (size_t i = 0; i < rest.size(); ++i) {
        // A percent sign without two hex digits after it is copied as it stands. For %20 the
        // digits give 32, a space, and i moves past them.
        if (rest[i] == '%' && i + 2 < rest.size() && std::isxdigit(static_cast<unsigned char>(rest[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(rest[i + 2]))) {
            out += static_cast<char>(std::stoi(rest.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += rest[i];
        }
    }
    return out;
}

// Runs in a frame after the current one, through the main-thread queue: a completion is never
// delivered inside the frame's own work that started it.
struct LaterFrame {
    // The frame in which the work was posted. With 10 here, a run in frame 10 posts itself again
    // and a run in frame 11 calls fn.
    long long frame;
    std::function<void()> fn;
    void operator()() {
        Engine* e = Engine::CurrentOrNull();
        if (!e) return;
        if (e->FrameCount() <= frame) {
            e->Queue().Post(std::move(*this));
            return;
        }
        fn();
    }
};

// Gives the caller of an operation time to subscribe after the call has returned. With no current
// engine the work is dropped.
void DeferToLaterFrame(std::function<void()> fn) {
    Engine* e = Engine::CurrentOrNull();
    if (!e) return;
    e->Queue().Post(LaterFrame{e->FrameCount(), std::move(fn)});
}

// The second argument brings its own leading space: Intro and " of type Scene" give "no content of
// type Scene has the key or label 'Intro'".
std::string InvalidKey(const std::string& key, const std::string& what) {
    return "InvalidKeyException: no content" + what + " has the key or label '" + key + "'.";
}

}  // namespace

// The state behind one configuration, replaced as a whole by Configure. It is held by shared_ptr
// so that callbacks can keep weak pointers to it. For a Waiter, immediate tells that the answer
// came inside the asking call, which Settle needs to know.
struct ContentSystem::Impl : std::enable_shared_from_this<Impl> {
    using Waiter = std::function<void(bool ok, const std::string& error, bool immediate)>;
    using BundleWaiter = std::function<void(bool ok, const std::string& error)>;

    // One bundle on its way from the host into the cache. It stays in the downloads map until
    // FinishDownload, so also while the worker stores it; after that the trackers that show its
    // progress keep it alive.
    struct Download {
        // Tells this download from a later one of the same bundle, which has the same name.
        uint64_t id = 0;
        BundleInfo info;
        uint64_t received = 0;
        uint64_t reportedTotal = 0;
        bool done = false;
        // Run once by FinishDownload, in the order they were added.
        std::vector<BundleWaiter> waiters;
        // A folder bundle arrives file by file.
        std::vector<std::string> files;
        // Indexed like files, so a progress report overwrites its own file's slot.
        std::vector<uint64_t> fileReceived, fileTotal;
        std::map<std::string, std::vector<uint8_t>> fetched;
        // Files whose answer is still due; the bundle ends when this reaches 0.
        size_t remaining = 0;
        // The first failure among the files, kept until the others have answered.
        std::string error;

        // The catalog's size wins over the host's figure; 0 means that neither is known.
        uint64_t Total() const { return info.size ? info.size : reportedTotal; }
    };

    // The downloads one operation waits for, for its progress.
    struct Tracker {
        std::vector<std::shared_ptr<Download>> downloads;
        // Averages over bundles without weighing them by size: one done and one at 25 of 100 bytes
        // give (1 + 0.25) / 2 = 0.625. A download of unknown size counts 0 until it is done.
        float Percent() const {
            if (downloads.empty()) return 0.0f;
            double sum = 0;
            for (auto& d : downloads) {
                if (d->done)
                    sum += 1;
                else if (d->Total())
                    sum += std::min(1.0, static_cast<double>(d->received) / static_cast<double>(d->Total()));
            }
            return static_cast<float>(sum / static_cast<double>(downloads.size()));
        }
        DownloadStatus Status() const {
            DownloadStatus s;
            for (auto& d : downloads) {
                // Raised to what has arrived, so the downloaded bytes cannot exceed the total: 500
                // bytes received with no size known count as 500 of 500.
                const uint64_t total = std::max(d->Total(), d->received);
                s.totalBytes += total;
                s.downloadedBytes += d->done ? total : d->received;
            }
            return s;
        }
    };

    // An asset in memory, shared by the operations that loaded it; refs counts those operations,
    // not the holders of the object.
    struct Loaded {
        std::shared_ptr<void> object;
        int refs = 0;
    };

    ContentSettings settings;
    std::shared_ptr<IContentFetcher> fetcher;
    // Why fetcher is null; it becomes the error text of operations that need the host.
    std::string noFetcherReason;
    fs::path cacheRoot;
    BundleCache cache{fs::path()};

    // Idle turns to Running with the first waiter, then to Ready, or back to Idle when no catalog
    // could be had. Ready is not left again.
    enum class InitState { Idle, Running, Ready };
    InitState initState = InitState::Idle;
    std::optional<ContentCatalog> catalog;
    // Progress of the latest catalog fetch, including those made by the update operations.
    uint64_t initReceived = 0, initTotal = 0;
    std::vector<Waiter> catalogWaiters;

    // Running downloads by bundle name; a second request for a bundle joins the entry found here.
    std::map<std::string, std::shared_ptr<Download>> downloads;
    uint64_t nextDownloadId = 0;
    // Keyed by AssetId, so by bundle version and type as well as by file.
    std::map<std::string, Loaded> assets;
    // Tracked instances by instance id. Holding the operation here keeps it alive after the caller
    // has dropped its handle.
    std::unordered_map<int, std::shared_ptr<detail::OperationBase>> instances;

    std::vector<std::function<bool()>> polls;
    int hookKey = 0;
    Engine* hookEngine = nullptr;

    // Needs a current engine. A host that is not configured is no error yet: operations that need
    // it fail later with noFetcherReason, while a saved catalog and cached bundles still work. A
    // fetcher given in the settings takes precedence over the host.
    explicit Impl(ContentSettings s) : settings(std::move(s)) {
        Engine& engine = Engine::Current();
        cacheRoot = settings.cacheFolder.empty()
                        ? fs::path(engine.Paths().PersistentDataPath()) / "ContentCache"
                        : fs::path(settings.cacheFolder);
        // Bundles get a folder of their own beside catalog.json, so clearing the cache leaves the
        // saved catalog in place.
        cache = BundleCache(cacheRoot / "bundles");
        if (settings.fetcher) {
            fetcher = settings.fetcher;
        } else if (settings.host.empty()) {
            noFetcherReason = "no content host is configured";
        } else if (StartsWith(settings.host, "http://") || StartsWith(settings.host, "https://")) {
            fetcher = std::make_shared<HttpContentFetcher>(settings.host);
        } else if (StartsWith(settings.host, "file://")) {
            fetcher = std::make_shared<FolderContentFetcher>(PathFromFileUri(settings.host));
        } else {
            fetcher = std::make_shared<FolderContentFetcher>(settings.host);
        }
    }

    ~Impl() {
        // Operations that wait for a download hold it through their progress; let go of them.
        for (auto& [name, d] : downloads) d->waiters.clear();
        // Another engine may be current by now, with the same key given to a hook of its own, and
        // the stored pointer may no longer be valid. So the hook is removed only if its own engine
        // is still the current one.
        if (hookKey && Engine::CurrentOrNull() == hookEngine) hookEngine->RemovePhaseHook(hookKey);
    }

    std::string HostName() const { return fetcher ? fetcher->Describe() : std::string("no host"); }

    // Completes now when allowed (nothing was fetched and the switch is on), else in a later frame.
    // A completion that follows a fetch is in a later frame already and runs at once.
    void Settle(bool immediate, std::function<void()> finish) {
        if (!immediate || settings.completeCachedWithinCall)
            finish();
        else
            DeferToLaterFrame(std::move(finish));
    }

    // ---- catalog ----

    void WhenCatalog(Waiter waiter) {
        if (initState == InitState::Ready) {
            waiter(true, {}, true);
            return;
        }
        // Queued before StartInit, so the end of the fetch finds this waiter whenever it comes.
        // Waiters that arrive while it is running share the one fetch.
        catalogWaiters.push_back(std::move(waiter));
        if (initState == InitState::Idle) StartInit();
    }

    fs::path SavedCatalogPath() const { return cacheRoot / "catalog.json"; }

    using CatalogDone =
        std::function<void(std::optional<ContentCatalog>, const std::string& text, const std::string& error)>;

    // Fetches and parses a catalog without changing the one in use; the callers decide what to do
    // with it. Without a fetcher the failure still arrives in a later frame, not within the call.
    void FetchCatalog(CatalogDone done) {
        if (!fetcher) {
            DeferToLaterFrame([done, reason = noFetcherReason] { done(std::nullopt, {}, reason); });
            return;
        }
        std::weak_ptr<Impl> weak = weak_from_this();
        const std::string host = HostName();
        fetcher->Fetch(
            settings.catalogPath,
            [weak](uint64_t received, uint64_t total) {
                if (auto s = weak.lock()) s->initReceived = received, s->initTotal = total;
            },
            [done, host](std::optional<std::vector<uint8_t>> bytes, const std::string& error) {
                if (!bytes) {
                    done(std::nullopt, {}, "cannot fetch the catalog from " + host + ": " + error);
                    return;
                }
                std::string text(bytes->begin(), bytes->end());
                std::string why;
                auto parsed = ContentCatalog::Parse(text, why);
                const std::string problem =
                    parsed ? std::string() : "the catalog of " + host + " is invalid: " + why;
                done(std::move(parsed), text, problem);
            });
    }

    // A failure to save is not reported: the session goes on, and only the fallback in FinishInit
    // depends on the file.
    void SaveCatalog(const std::string& text) {
        if (File::CreateDirectory(cacheRoot))
            File::WriteAtomically(SavedCatalogPath(), std::string_view(text));
    }

    void StartInit() {
        initState = InitState::Running;
        initReceived = initTotal = 0;
        std::weak_ptr<Impl> weak = weak_from_this();
        FetchCatalog(
            [weak](std::optional<ContentCatalog> parsed, const std::string& text, const std::string& error) {
                if (auto s = weak.lock()) s->FinishInit(std::move(parsed), text, error);
            });
    }

    // Takes the fetched catalog, or the saved one when the fetch failed or its text did not parse,
    // and then answers the waiters. If the saved one is unusable as well, they get the error of
    // the fetch.
    void FinishInit(std::optional<ContentCatalog> parsed, const std::string& text, std::string error) {
        if (parsed) {
            SaveCatalog(text);
        } else if (File::Exists(SavedCatalogPath())) {
            // Offline: the catalog of the last session still describes the bundles in the cache.
            std::string why;
            if (auto saved = File::ReadAllText(SavedCatalogPath()))
                parsed = ContentCatalog::Parse(*saved, why);
            if (parsed) Debug::LogWarning(error + "; using the catalog saved with the content cache.");
        }
        if (parsed) {
            catalog = std::move(parsed);
            initState = InitState::Ready;
            error.clear();
        } else {
            initState = InitState::Idle;  // the next operation tries again
        }
        // Moved out first: a waiter may start another operation, which can add to catalogWaiters
        // and would upset the loop.
        auto waiters = std::move(catalogWaiters);
        catalogWaiters.clear();
        for (auto& w : waiters) w(initState == InitState::Ready, error, false);
    }

    // ---- bundles ----

    std::shared_ptr<Download> FindDownload(const std::string& name, uint64_t id) {
        // Null when the download has ended or a later one has taken its name; a callback that gets
        // null has nothing left to do.
        auto it = downloads.find(name);
        return it != downloads.end() && it->second->id == id ? it->second : nullptr;
    }

    void FinishDownload(const std::shared_ptr<Download>& d, bool ok, const std::string& error) {
        if (d->done) return;
        d->done = true;
        // Makes the progress whole even if the last report came short of the total.
        if (ok) d->received = std::max(d->received, d->Total());
        auto it = downloads.find(d->info.name);
        // Taken out before the waiters run, so one that asks for the bundle again does not join
        // this finished download.
        if (it != downloads.end() && it->second == d) downloads.erase(it);
        auto waiters = std::move(d->waiters);
        d->waiters.clear();
        for (auto& w : waiters) w(ok, error);
    }

    // For failures that StartDownload knows at once, before its caller has had the chance to add a
    // waiter.
    void FailDownloadLater(const std::shared_ptr<Download>& d, std::string error) {
        std::weak_ptr<Impl> weak = weak_from_this();
        DeferToLaterFrame([weak, name = d->info.name, id = d->id, error] {
            if (auto s = weak.lock())
                if (auto d = s->FindDownload(name, id)) s->FinishDownload(d, false, error);
        });
    }

    // Writes the fetched bundle into the cache on a worker, then finishes on the main thread.
    void StoreLater(const std::shared_ptr<Download>& d, std::optional<std::vector<uint8_t>> zip) {
        // A digest in the catalog already tells the bundle's bytes apart (on the worker, below).
        if (std::string why = d->info.sha256.empty() ? Unopened(d->info, zip, d->fetched) : std::string();
            !why.empty()) {
            d->fetched.clear();
            FinishDownload(d, false, "cannot cache bundle " + d->info.name + ": " + why);
            return;
        }
        Engine& engine = Engine::Current();
        // The worker gets copies of the cache and the bundle info and takes over the bytes, so it
        // uses nothing of Impl. The raw pointer means that the engine's queue must outlive the
        // job.
        MainThreadQueue* queue = &engine.Queue();
        std::weak_ptr<Impl> weak = weak_from_this();
        engine.Workers().Post([weak, queue, cache = cache, info = d->info, id = d->id, zip = std::move(zip),
                               files = std::move(d->fetched)]() mutable {
            // Checked before anything is cached: bytes that are not the bundle are a failed download.
            std::string error = info.Mismatch(zip ? &*zip : nullptr, files);
            // Storing starts only when Mismatch found nothing, so a wrong digest leaves the old
            // cached copy alone. The zip is moved only after Mismatch has read it.
            const bool ok = error.empty() && (zip ? cache.StoreZip(info, std::move(*zip), error)
                                                  : cache.StoreFiles(info, files, error));
            // Back on the main thread Impl is looked up anew, since Configure may have replaced it
            // while the worker was writing.
            queue->Post([weak, name = info.name, id, ok, error] {
                if (auto s = weak.lock())
                    if (auto d = s->FindDownload(name, id))
                        s->FinishDownload(d, ok,
                                          ok ? std::string() : "cannot cache bundle " + name + ": " + error);
            });
        });
        // A moved-from map has no promised content, so it is emptied outright.
        d->fetched.clear();
    }

    // Starts fetching a bundle, or joins the fetch that is running. The caller adds its waiter to
    // the returned download, so the download must not finish before this returns: a waiter added
    // after FinishDownload would not be called. Failures known here and empty bundles are
    // therefore put off to a later frame.
    std::shared_ptr<Download> StartDownload(const BundleInfo& info) {
        if (auto it = downloads.find(info.name); it != downloads.end()) return it->second;
        auto d = std::make_shared<Download>();
        d->id = ++nextDownloadId;
        // Copied, as UpdateCatalogs may replace the catalog while the download runs.
        d->info = info;
        // Registered before Fetch is called, because the callbacks reach the download only through
        // this map.
        downloads[info.name] = d;
        if (!fetcher) {
            FailDownloadLater(d, "cannot fetch bundle " + info.name + ": " + noFetcherReason);
            return d;
        }
        std::weak_ptr<Impl> weak = weak_from_this();
        const std::string name = info.name;
        const uint64_t id = d->id;
        const std::string host = HostName();
        if (info.IsZip()) {
            fetcher->Fetch(
                info.path,
                [weak, name, id](uint64_t received, uint64_t total) {
                    if (auto s = weak.lock())
                        if (auto d = s->FindDownload(name, id))
                            d->received = received, d->reportedTotal = total;
                },
                [weak, name, id, host](std::optional<std::vector<uint8_t>> bytes, const std::string& error) {
                    auto s = weak.lock();
                    auto d = s ? s->FindDownload(name, id) : nullptr;
                    if (!d) return;
                    if (!bytes)
                        s->FinishDownload(d, false,
                                          "cannot fetch bundle " + name + " from " + host + ": " + error);
                    else
                        s->StoreLater(d, std::move(bytes));
                });
            return d;
        }
        // The host is asked for a listing only when the catalog names no files.
        std::optional<std::vector<std::string>> files =
            info.files.empty() ? fetcher->ListFiles(info.path) : std::optional(info.files);
        if (!files) {
            FailDownloadLater(d, "bundle " + name + " is a folder without a file list, and " + host +
                                     " cannot list folders");
            return d;
        }
        d->files = *files;
        d->remaining = files->size();
        d->fileReceived.assign(files->size(), 0);
        d->fileTotal.assign(files->size(), 0);
        // Without files there is no last answer that could end the download, so the empty bundle
        // is stored from here.
        if (files->empty()) {
            DeferToLaterFrame([weak, name, id] {
                auto s = weak.lock();
                if (auto d = s ? s->FindDownload(name, id) : nullptr) s->StoreLater(d, std::nullopt);
            });
            return d;
        }
        for (size_t i = 0; i < files->size(); ++i) {
            const std::string file = (*files)[i];
            fetcher->Fetch(
                info.path + "/" + file,
                [weak, name, id, i](uint64_t received, uint64_t total) {
                    auto s = weak.lock();
                    auto d = s ? s->FindDownload(name, id) : nullptr;
                    if (!d) return;
                    d->fileReceived[i] = received;
                    d->fileTotal[i] = total;
                    // Summed afresh over the files: 10 of 20 bytes for one and 5 of 30 for another
                    // show as 15 of 50. A file that has not reported yet counts 0 of 0.
                    d->received = d->reportedTotal = 0;
                    for (size_t k = 0; k < d->files.size(); ++k)
                        d->received += d->fileReceived[k], d->reportedTotal += d->fileTotal[k];
                },
                [weak, name, id, file, host](std::optional<std::vector<uint8_t>> bytes,
                                             const std::string& error) {
                    auto s = weak.lock();
                    auto d = s ? s->FindDownload(name, id) : nullptr;
                    if (!d) return;
                    if (bytes)
                        d->fetched[file] = std::move(*bytes);
                    else if (d->error.empty())
                        d->error =
                            "cannot fetch " + file + " of bundle " + name + " from " + host + ": " + error;
                    // Failed files count down too, so the bundle ends with the last answer and not
                    // with the first error.
                    if (--d->remaining > 0) return;
                    if (!d->error.empty())
                        s->FinishDownload(d, false, d->error);
                    else
                        s->StoreLater(d, std::nullopt);
                });
        }
        return d;
    }

    // Fetches the bundles that are not cached; done(ok, error, immediate) with immediate when
    // nothing had to be fetched (then within this call).
    void EnsureBundles(const std::vector<std::string>& names, const std::shared_ptr<Tracker>& tracker,
                       std::function<void(bool, const std::string&, bool)> done) {
        // The names are checked in full before a download starts, so a bundle the catalog lacks
        // fails the call without fetching anything.
        std::vector<const BundleInfo*> needed;
        for (const std::string& name : names) {
            const BundleInfo* info = catalog ? catalog->FindBundle(name) : nullptr;
            if (!info) {
                done(false, "the catalog has no bundle " + name, true);
                return;
            }
            if (!cache.IsCached(*info)) needed.push_back(info);
        }
        if (needed.empty()) {
            done(true, {}, true);
            return;
        }
        // Shared by the waiters, which outlive this call. With two bundles of which the first
        // fails, the count goes 2, 1, 0 and done runs once, at 0, with that failure; the other
        // bundle is still fetched and stored.
        auto pending = std::make_shared<size_t>(needed.size());
        auto firstError = std::make_shared<std::string>();
        for (const BundleInfo* info : needed) {
            auto d = StartDownload(*info);
            // From here the operation's progress covers this bundle; cached bundles do not appear
            // in it.
            tracker->downloads.push_back(d);
            d->waiters.push_back([pending, firstError, done](bool ok, const std::string& error) {
                if (!ok && firstError->empty()) *firstError = error;
                if (--*pending == 0) done(firstError->empty(), *firstError, false);
            });
        }
    }

    // ---- assets ----

    std::string AssetId(const ResourceLocation& loc) const {
        // The hash is part of the id, so after a catalog update a changed bundle loads anew while
        // users of the old asset keep theirs. Bundle texts with hash 3f2a, file intro.txt and type
        // TextAsset give "texts#3f2a/intro.txt|TextAsset".
        const BundleInfo* b = catalog ? catalog->FindBundle(loc.Bundle()) : nullptr;
        return loc.Bundle() + "#" + (b ? b->hash : std::string()) + "/" + loc.InternalId() + "|" +
               loc.ResourceType();
    }

    // Adds a reference to an asset in memory, or reads it from the cache and starts it at one.
    // Each success must be paired with one ReleaseAsset for the same id. A failure gives null,
    // fills in why and leaves no entry, so the next request tries again.
    std::shared_ptr<void> AcquireAsset(const ResourceLocation& loc, const std::string& id, std::string& why) {
        if (auto it = assets.find(id); it != assets.end()) {
            ++it->second.refs;
            return it->second.object;
        }
        const AssetTypeRegistry::Entry* entry = AssetTypes().Find(loc.ResourceType());
        if (!entry || !entry->load) {
            why = "content " + loc.PrimaryKey() + " of type " + loc.ResourceType() +
                  " cannot be loaded as an asset";
            return nullptr;
        }
        auto bytes = cache.ReadFile(loc.Bundle(), loc.InternalId());
        if (!bytes) {
            why = "bundle " + loc.Bundle() + " has no file " + loc.InternalId() + " (content " +
                  loc.PrimaryKey() + ")";
            return nullptr;
        }
        std::shared_ptr<void> object = Load(*entry, loc, *bytes, why);
        if (!object) return nullptr;
        assets[id] = Loaded{object, 1};
        return object;
    }

    // The file's asset as its location's type; null, with the reason, when it does not open.
    std::shared_ptr<void> Load(const AssetTypeRegistry::Entry& entry, const ResourceLocation& loc,
                               const std::vector<uint8_t>& bytes, std::string& why) const {
        // A loader's exception ends here and becomes a text, so it cannot break out of the
        // completion or download callback that this runs in.
        std::shared_ptr<void> object;
        try {
            object = entry.load(
                AssetData{loc, bytes, (cache.BundleFolder(loc.Bundle()) / loc.InternalId()).generic_string()});
        } catch (const std::exception& e) {
            why = std::string("the loader threw: ") + e.what();
        } catch (...) {
            why = "the loader threw";
        }
        if (!object && why.empty())
            why = "content " + loc.PrimaryKey() + " could not be read as a " + loc.ResourceType();
        return object;
    }

    // Why the fetched bundle does not open: an archive that is none, or an asset the catalog
    // places in it that is missing or does not load as its type. Empty when every asset of a known
    // type opens. Without a digest nothing else tells a host's garbage answer from the bundle: it
    // fails the download here, and the cached copy stays as it was.
    std::string Unopened(const BundleInfo& info, const std::optional<std::vector<uint8_t>>& zip,
                         const std::map<std::string, std::vector<uint8_t>>& files) const {
        if (!catalog) return {};
        std::optional<ZipReader> archive;
        if (zip) {
            // zip itself is left as it is, since StoreLater still has to store those bytes.
            archive = ZipReader::FromBytes(*zip);
            if (!archive->IsOpen()) return "the bundle is not a readable zip archive";
        }
        for (const ResourceLocation& loc : catalog->Locations()) {
            if (loc.Bundle() != info.name) continue;
            const AssetTypeRegistry::Entry* entry = AssetTypes().Find(loc.ResourceType());
            if (!entry || !entry->load) continue;  // a scene, or a type this app does not load
            std::optional<std::vector<uint8_t>> read;
            const std::vector<uint8_t>* bytes = nullptr;
            if (archive) {
                read = archive->Read(loc.InternalId());
                if (read) bytes = &*read;
            } else if (auto it = files.find(loc.InternalId()); it != files.end()) {
                bytes = &it->second;
            }
            if (!bytes) return "it has no file " + loc.InternalId() + " (content " + loc.PrimaryKey() + ")";
            std::string why;
            // The loaded object is dropped at once; this only tests that the loader accepts the
            // bytes, and a real load reads the file from the cache.
            if (!Load(*entry, loc, *bytes, why)) return "it does not open: " + why;
        }
        return {};
    }

    // Erasing the entry gives up only the system's own share; the object lives on while someone
    // holds its shared_ptr. An unknown id is ignored.
    void ReleaseAsset(const std::string& id) {
        auto it = assets.find(id);
        if (it != assets.end() && --it->second.refs <= 0) assets.erase(it);
    }

    // ---- per-frame polls ----

    void AddPoll(std::function<bool()> poll) {
        polls.push_back(std::move(poll));
        // One hook serves all polls; it is added with the first and stays until Impl goes. A poll
        // that returns true is finished and dropped.
        if (hookKey) return;
        hookEngine = &Engine::Current();
        std::weak_ptr<Impl> weak = weak_from_this();
        hookKey = hookEngine->AddPhaseHook(FramePhase::MainThread, [weak] {
            if (auto s = weak.lock()) s->RunPolls();
        });
    }

    void RunPolls() {
        // Moved out so that a poll may add another while the loop runs; the new one waits for the
        // next round.
        auto running = std::move(polls);
        polls.clear();
        std::vector<std::function<bool()>> keep;
        for (auto& p : running)
            if (!p()) keep.push_back(std::move(p));
        // Unfinished polls go back in front of those added meanwhile, which keeps their order.
        polls.insert(polls.begin(), std::make_move_iterator(keep.begin()),
                     std::make_move_iterator(keep.end()));
    }
};

// ---------------------------------------------------------------------------------------------

ContentSystem::ContentSystem() : _impl(std::make_shared<Impl>(ContentSettings{})) {}
ContentSystem::~ContentSystem() = default;

// Starts over with a new Impl: catalog, loaded-asset records and tracked instances are forgotten,
// and the next operation fetches the catalog. Callbacks of the old Impl find their weak pointer
// empty and return, so operations still waiting on its catalog or downloads get no completion.
void ContentSystem::Configure(ContentSettings settings) {
    _impl = std::make_shared<Impl>(std::move(settings));
}

const ContentSettings& ContentSystem::Settings() const {
    return _impl->settings;
}

bool ContentSystem::IsInitialized() const {
    return _impl->initState == Impl::InitState::Ready;
}

// Null until a catalog is there. Do not keep the pointer: UpdateCatalogs changes what it points
// to, and Configure replaces the state that holds it.
const ContentCatalog* ContentSystem::Catalog() const {
    return _impl->catalog ? &*_impl->catalog : nullptr;
}

// False until a catalog is there; unlike the operations, this does not start fetching one.
bool ContentSystem::Exists(const std::string& keyOrLabel) const {
    return !keyOrLabel.empty() && _impl->catalog && _impl->catalog->Exists(keyOrLabel);
}

// Counts distinct assets: three handles on the same asset count as 1.
size_t ContentSystem::LoadedAssetCount() const {
    return _impl->assets.size();
}
// An instance destroyed by other means stays counted until its operation is released.
size_t ContentSystem::TrackedInstanceCount() const {
    return _impl->instances.size();
}

// When the catalog is already there, Settle decides whether this completes at once or in a later
// frame. If the host gives no total, the running percentage stays at 0.
AsyncOperationHandle<void> ContentSystem::Initialize() {
    auto op = std::make_shared<detail::Operation<void>>();
    op->name = "Initialize content";
    std::weak_ptr<Impl> weak = _impl;
    op->downloadStatus = [weak] {
        DownloadStatus s;
        if (auto i = weak.lock()) s.downloadedBytes = i->initReceived, s.totalBytes = i->initTotal;
        return s;
    };
    op->percent = [weak] {
        auto i = weak.lock();
        return i && i->initTotal ? static_cast<float>(i->initReceived) / static_cast<float>(i->initTotal)
                                 : 0.0f;
    };
    // The waiter holds op, so the operation lives until it completes even if the caller drops its
    // handle.
    _impl->WhenCatalog([weak, op](bool ok, const std::string& error, bool immediate) {
        if (auto s = weak.lock()) s->Settle(immediate, [op, ok, error] { op->Complete(ok, error); });
    });
    return AsyncOperationHandle<void>(op);
}

AsyncOperationHandle<std::vector<ResourceLocation>> ContentSystem::LoadResourceLocations(
    const std::string& keyOrLabel) {
    return LocationsWhere(keyOrLabel, {}, nullptr);
}

AsyncOperationHandle<std::vector<ResourceLocation>> ContentSystem::LoadResourceLocations(
    const std::string& keyOrLabel, const std::string& typeName) {
    return LocationsWhere(keyOrLabel, typeName,
                          [typeName](const std::string& type) { return AssetTypes().IsA(type, typeName); });
}

// Finding nothing is a success with an empty list, unlike in DownloadDependencies, where it fails.
// A null filter lets every type through, and filterLabel serves only the operation's name.
AsyncOperationHandle<std::vector<ResourceLocation>> ContentSystem::LocationsWhere(
    const std::string& keyOrLabel, const std::string& filterLabel,
    std::function<bool(const std::string&)> filter) {
    using Result = std::vector<ResourceLocation>;
    auto op = std::make_shared<detail::Operation<Result>>();
    op->name = "LoadResourceLocations " + keyOrLabel + (filterLabel.empty() ? "" : " of type " + filterLabel);
    std::weak_ptr<Impl> weak = _impl;
    op->downloadStatus = [weak] {
        DownloadStatus s;
        if (auto i = weak.lock()) s.downloadedBytes = i->initReceived, s.totalBytes = i->initTotal;
        return s;
    };
    _impl->WhenCatalog([weak, op, keyOrLabel, filter](bool ok, const std::string& error, bool immediate) {
        auto s = weak.lock();
        if (!s) return;
        if (!ok) {
            s->Settle(immediate, [op, error] { op->Complete(false, error); });
            return;
        }
        Result found;
        for (ResourceLocation& l : s->catalog->Find(keyOrLabel))
            if (!filter || filter(l.ResourceType())) found.push_back(std::move(l));
        s->Settle(immediate, [op, found = std::move(found)]() mutable {
            op->result = std::move(found);
            op->Complete(true);
        });
    });
    return AsyncOperationHandle<Result>(op);
}

namespace {

// Progress of an operation that waits for downloads.
template <class Op, class Tracker>
void TrackProgress(Op& op, const std::shared_ptr<Tracker>& tracker) {
    // The tracker is empty until EnsureBundles adds downloads and stays so when the bundles are
    // cached; the running progress then reads 0.
    op.percent = [tracker] { return tracker->Percent(); };
    op.downloadStatus = [tracker] { return tracker->Status(); };
}

}  // namespace

// Waits for the catalog, then for the bundles of the locations that the key or label matches,
// dependencies included. No match is a failure.
AsyncOperationHandle<void> ContentSystem::DownloadDependencies(const std::string& keyOrLabel,
                                                               bool autoReleaseHandle) {
    auto op = std::make_shared<detail::Operation<void>>();
    op->name = "DownloadDependencies " + keyOrLabel;
    op->autoRelease = autoReleaseHandle;
    auto tracker = std::make_shared<Impl::Tracker>();
    TrackProgress(*op, tracker);
    std::weak_ptr<Impl> weak = _impl;
    _impl->WhenCatalog([weak, op, tracker, keyOrLabel](bool ok, const std::string& error, bool immediate) {
        auto s = weak.lock();
        if (!s) return;
        std::vector<ResourceLocation> locations =
            ok ? s->catalog->Find(keyOrLabel) : std::vector<ResourceLocation>{};
        if (!ok || locations.empty()) {
            std::string why = ok ? InvalidKey(keyOrLabel, "") : error;
            s->Settle(immediate, [op, why] { op->Complete(false, why); });
            return;
        }
        // Completion counts as immediate only if neither the catalog nor a bundle had to be
        // fetched.
        s->EnsureBundles(s->catalog->BundlesFor(locations), tracker,
                         [weak, op, immediate](bool done, const std::string& why, bool cached) {
                             if (auto s = weak.lock())
                                 s->Settle(immediate && cached, [op, done, why] { op->Complete(done, why); });
                         });
    });
    return AsyncOperationHandle<void>(op);
}

// Takes the locations as given, so an empty list succeeds without fetching a bundle. Locations
// from an earlier catalog fail if the present one lacks a bundle they need.
AsyncOperationHandle<void> ContentSystem::DownloadDependencies(const std::vector<ResourceLocation>& locations,
                                                               bool autoReleaseHandle) {
    auto op = std::make_shared<detail::Operation<void>>();
    op->name = "DownloadDependencies of " + std::to_string(locations.size()) + " locations";
    op->autoRelease = autoReleaseHandle;
    auto tracker = std::make_shared<Impl::Tracker>();
    TrackProgress(*op, tracker);
    std::weak_ptr<Impl> weak = _impl;
    _impl->WhenCatalog([weak, op, tracker, locations](bool ok, const std::string& error, bool immediate) {
        auto s = weak.lock();
        if (!s) return;
        if (!ok) {
            s->Settle(immediate, [op, error] { op->Complete(false, error); });
            return;
        }
        s->EnsureBundles(s->catalog->BundlesFor(locations), tracker,
                         [weak, op, immediate](bool done, const std::string& why, bool cached) {
                             if (auto s = weak.lock())
                                 s->Settle(immediate && cached, [op, done, why] { op->Complete(done, why); });
                         });
    });
    return AsyncOperationHandle<void>(op);
}

// The untyped half of an asset load. The caller brings op and a setResult that stores the object
// in it; type and typeLabel are used here to check and name the wanted type. A given location
// replaces the search by key.
void ContentSystem::StartLoad(const std::shared_ptr<detail::OperationBase>& op, const std::string& key,
                              const ResourceLocation* location, std::type_index type,
                              const std::string& typeLabel,
                              std::function<void(const std::shared_ptr<void>&)> setResult) {
    op->name = "LoadAsset " + key + " as " + typeLabel;
    auto tracker = std::make_shared<Impl::Tracker>();
    TrackProgress(*op, tracker);
    std::optional<ResourceLocation> given;
    if (location) given = *location;
    std::weak_ptr<Impl> weak = _impl;
    _impl->WhenCatalog([weak, op, tracker, key, given, type, typeLabel, setResult](
                           bool ok, const std::string& error, bool immediate) {
        auto s = weak.lock();
        if (!s) return;
        auto fail = [&](std::string why) { s->Settle(immediate, [op, why] { op->Complete(false, why); }); };
        if (!ok) return fail(error);
        std::optional<ResourceLocation> loc = given;
        if (!loc) {
            // A key or label may match entries of several types; the first in catalog order that
            // fits the wanted type is taken.
            for (ResourceLocation& l : s->catalog->Find(key)) {
                if (AssetTypes().IsA(l.ResourceType(), type)) {
                    loc = std::move(l);
                    break;
                }
            }
            if (!loc) return fail(InvalidKey(key, " of type " + typeLabel));
        }
        // These checks come before EnsureBundles, so content that cannot be loaded as asked costs
        // no bundle download. They also cover a given location, which no search has tested.
        const AssetTypeRegistry::Entry* entry = AssetTypes().Find(loc->ResourceType());
        if (!entry) return fail("content " + key + " has the unregistered type " + loc->ResourceType());
        if (!entry->IsA(type))
            return fail("content " + key + " is a " + loc->ResourceType() + ", not a " + typeLabel);
        if (!entry->load)
            return fail("content " + key + " of type " + loc->ResourceType() +
                        " cannot be loaded as an asset");
        s->EnsureBundles(s->catalog->BundlesFor({*loc}), tracker,
                         [weak, op, loc = *loc, type, setResult, immediate](bool done, const std::string& why,
                                                                            bool cached) {
                             auto s = weak.lock();
                             if (!s) return;
                             // Settle may run this a frame later, so Impl is looked up again
                             // inside.
                             s->Settle(immediate && cached, [weak, op, loc, type, setResult, done, why] {
                                 auto s = weak.lock();
                                 if (!s) return;
                                 if (!done) return op->Complete(false, why);
                                 // Read at completion: a cached load completing within the call reads within
                                 // it.
                                 std::string loadError;
                                 // Worked out once and kept for the release: after a catalog
                                 // update AssetId could give another id for the same location, and
                                 // the wrong entry would be let go.
                                 const std::string id = s->AssetId(loc);
                                 std::shared_ptr<void> object = s->AcquireAsset(loc, id, loadError);
                                 if (!object) return op->Complete(false, loadError);
                                 const AssetTypeRegistry::Entry* entry =
                                     AssetTypes().Find(loc.ResourceType());
                                 setResult(entry ? entry->As(object, type) : nullptr);
                                 std::weak_ptr<Impl> weakImpl = s;
                                 // Set before Complete, because a handler may release the
                                 // operation, or the caller may have done so during the load, and
                                 // the asset's reference then has to go back. The weak pointer
                                 // keeps the operation from holding a replaced Impl alive.
                                 op->onRelease = [weakImpl, id] {
                                     if (auto s = weakImpl.lock()) s->ReleaseAsset(id);
                                 };
                                 op->Complete(true);
                             });
                         });
    });
}

// Fetches the bundles, reads a scene name from a small JSON file in the bundle and has the engine
// load that scene, which must be registered. With activateOnLoad the operation completes when the
// engine's load does; without it, a poll completes it once the scene is ready to activate.
AsyncOperationHandle<SceneInstance> ContentSystem::LoadSceneAsync(const std::string& key, LoadSceneMode mode,
                                                                  bool activateOnLoad, int priority) {
    auto op = std::make_shared<detail::Operation<SceneInstance>>();
    op->name = "LoadSceneAsync " + key;
    auto tracker = std::make_shared<Impl::Tracker>();
    // Filled in when the engine load starts; the outer pointer lets the progress function made now
    // see it then. The inner one is weak, so asking for progress does not keep the load alive.
    auto engineLoad = std::make_shared<std::weak_ptr<AsyncOperation>>();
    op->percent = [tracker, engineLoad] {
        // Download and engine load make up half each, and an engine progress of 0.9 counts as
        // full: 0.45 gives 0.5 + 0.5 * 0.5 = 0.75.
        if (auto load = engineLoad->lock()) return 0.5f + 0.5f * std::min(1.0f, load->Progress() / 0.9f);
        return 0.5f * tracker->Percent();
    };
    op->downloadStatus = [tracker] { return tracker->Status(); };
    std::weak_ptr<Impl> weak = _impl;
    _impl->WhenCatalog([weak, op, tracker, engineLoad, key, mode, activateOnLoad, priority](
                           bool ok, const std::string& error, bool immediate) {
        auto s = weak.lock();
        if (!s) return;
        auto fail = [&](std::string why, bool now) {
            s->Settle(now, [op, why] { op->Complete(false, why); });
        };
        if (!ok) return fail(error, immediate);
        std::optional<ResourceLocation> loc;
        for (ResourceLocation& l : s->catalog->Find(key)) {
            if (AssetTypes().IsA(l.ResourceType(), std::string("Scene"))) {
                loc = std::move(l);
                break;
            }
        }
        if (!loc) return fail(InvalidKey(key, " of type Scene"), immediate);
        s->EnsureBundles(
            s->catalog->BundlesFor({*loc}), tracker,
            [weak, op, engineLoad, loc = *loc, key, mode, activateOnLoad, priority, immediate](
                bool done, const std::string& why, bool cached) {
                auto s = weak.lock();
                if (!s) return;
                auto fail = [&](std::string text) {
                    s->Settle(immediate && cached, [op, text] { op->Complete(false, text); });
                };
                if (!done) return fail(why);
                auto bytes = s->cache.ReadFile(loc.Bundle(), loc.InternalId());
                // An absent file gives a null value and broken JSON a discarded one; neither is an
                // object, so both end in the failure below.
                nlohmann::json manifest =
                    bytes ? nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false)
                          : nlohmann::json();
                auto name = manifest.is_object() ? manifest.find("scene") : manifest.end();
                if (!manifest.is_object() || name == manifest.end() || !name->is_string())
                    return fail("scene content " + key + " needs a file " + loc.InternalId() + " in bundle " +
                                loc.Bundle() + " of the form {\"scene\": \"<scene name>\"}");
                const std::string sceneName = name->get<std::string>();
                if (!Scenes().HasScene(sceneName))
                    return fail("the scene " + sceneName + " of content " + key + " is not registered");
                std::shared_ptr<AsyncOperation> load = Scenes().LoadSceneAsync(sceneName, mode);
                if (!load) return fail("the scene " + sceneName + " could not be loaded");
                load->SetAllowSceneActivation(activateOnLoad);
                load->SetPriority(priority);
                *engineLoad = load;
                // The load owns its completion handler, so a strong pointer to the load inside
                // that handler would make it keep itself alive.
                std::weak_ptr<AsyncOperation> weakLoad = load;
                if (activateOnLoad) {
                    load->completed += [op, weakLoad, sceneName](AsyncOperation& a) {
                        if (a.GetScene().IsValid()) {
                            op->result = SceneInstance(a.GetScene(), weakLoad.lock());
                            op->Complete(true);
                        } else {
                            op->Complete(false, "the scene " + sceneName + " did not load");
                        }
                    };
                    return;
                }
                // Held before activation: done once the scene is ready to activate.
                s->AddPoll([op, weakLoad] {
                    if (op->done) return true;
                    auto l = weakLoad.lock();
                    if (!l) {
                        op->Complete(false, "the scene load was dropped");
                        return true;
                    }
                    if (l->Progress() < 0.9f && !l->IsDone()) return false;
                    // Nothing is activated yet, so the result carries a default Scene together
                    // with the load.
                    op->result = SceneInstance(Scene(), l);
                    op->Complete(true);
                    return true;
                });
            });
    });
    return AsyncOperationHandle<SceneInstance>(op);
}

// autoReleaseHandle concerns the handle of the scene's load, which is released when the unload
// completes. The handle returned here is still the caller's to release.
AsyncOperationHandle<SceneInstance> ContentSystem::UnloadSceneAsync(
    const AsyncOperationHandle<SceneInstance>& scene, bool autoReleaseHandle) {
    auto op = std::make_shared<detail::Operation<SceneInstance>>();
    op->name = "UnloadSceneAsync";
    auto fail = [&](std::string why) {
        // Put off to a later frame, so the caller can subscribe before the failure is raised.
        DeferToLaterFrame([op, why] { op->Complete(false, why); });
        return AsyncOperationHandle<SceneInstance>(op);
    };
    if (!scene.IsValid()) return fail("UnloadSceneAsync: the scene's handle is not valid");
    // Copied now, as the load operation may be released, and its result cleared, before this
    // operation hands the instance on.
    const SceneInstance instance = scene.Result();
    const Scene target = instance.GetScene();
    op->name = "UnloadSceneAsync " + target.Name();
    std::shared_ptr<AsyncOperation> unload = target.IsLoaded() ? Scenes().UnloadSceneAsync(target) : nullptr;
    if (!unload) return fail("UnloadSceneAsync: the scene is not loaded");
    std::weak_ptr<AsyncOperation> weakUnload = unload;
    op->percent = [weakUnload] {
        auto u = weakUnload.lock();
        return u ? u->Progress() : 0.0f;
    };
    auto loadOp = scene.Internal();
    unload->completed += [op, instance, loadOp, autoReleaseHandle](AsyncOperation&) {
        // The owner may have released the load during the unload; then there is no reference left
        // to give back.
        if (autoReleaseHandle && !loadOp->released) loadOp->Release();
        op->result = instance;
        op->Complete(true);
    };
    return AsyncOperationHandle<SceneInstance>(op);
}

AsyncOperationHandle<Ref<SceneObject>> ContentSystem::InstantiateAsync(const std::string& key,
                                                                       Transform* parent,
                                                                       bool instantiateInWorldSpace,
                                                                       bool trackHandle) {
    return InstantiateAsync(key, InstantiationParameters::Under(parent, instantiateInWorldSpace),
                            trackHandle);
}

// Loads the template through an inner operation and creates the object in finish. The inner
// operation is released only together with this one, so the template asset stays loaded as long as
// the instance's operation is unreleased.
AsyncOperationHandle<Ref<SceneObject>> ContentSystem::InstantiateAsync(
    const std::string& key, const InstantiationParameters& parameters, bool trackHandle) {
    auto op = std::make_shared<detail::Operation<Ref<SceneObject>>>();
    auto load = LoadTyped<TemplateAsset>(key, nullptr);
    op->name = "InstantiateAsync " + key;
    auto inner = load.Internal();
    inner->logFailure = false;
    op->percent = [inner] { return inner->Percent(); };
    op->downloadStatus = [inner] { return inner->Download(); };
    std::weak_ptr<Impl> weak = _impl;
    // The parent may be destroyed during the load. The Ref notices that, and hadParent tells a
    // lost parent from none given, so the object is not created without the parent it was meant
    // for.
    const Ref<Transform> parent(parameters.parent);
    const bool hadParent = parameters.parent != nullptr;
    auto finish = [weak, op, parent, hadParent, parameters,
                   trackHandle](AsyncOperationHandle<std::shared_ptr<TemplateAsset>> h) {
        auto inner = h.Internal();
        // The text is passed by value and so read before the release, after which the handle would
        // give an empty one.
        auto fail = [&](std::string why) {
            if (h.IsValid()) h.Release();
            op->Complete(false, why);
        };
        if (h.Status() != AsyncOperationStatus::Succeeded) return fail(h.ErrorText());
        if (hadParent && !parent)
            return fail("InstantiateAsync: the parent was destroyed before the template arrived");
        const std::shared_ptr<TemplateAsset>& asset = h.Result();
        SceneObject* object = parameters.setPositionRotation
                                  ? asset->Instantiate(parameters.position, parameters.rotation, parent.Get())
                                  : asset->Instantiate(parent.Get(), parameters.instantiateInWorldSpace);
        if (!object)
            return fail("InstantiateAsync: the template " + asset->TemplateKey() +
                        " could not be instantiated");
        const Ref<SceneObject> instance(object);
        const int id = object->InstanceId();
        op->result = instance;
        // With trackHandle, releasing the operation also destroys the object if it still exists.
        // Without it the object stays, and only the template's reference goes back.
        op->onRelease = [weak, instance, id, inner, trackHandle] {
            if (trackHandle) {
                if (SceneObject* o = instance.Get()) engine::Destroy(o);
                if (auto s = weak.lock()) s->instances.erase(id);
            }
            if (!inner->released) inner->Release();
        };
        // Recorded before Complete, so that a completion handler can already call ReleaseInstance.
        if (auto s = weak.lock(); s && trackHandle) s->instances[id] = op;
        op->Complete(true);
    };
    // A cached template completes within LoadTyped when the switch allows; follow it at once.
    if (load.IsDone())
        finish(load);
    else
        load.Completed() += finish;
    return AsyncOperationHandle<Ref<SceneObject>>(op);
}

// Finds the operation from the object alone, for callers that kept no handle. Gives false for null
// and for objects that are not tracked, including those made with trackHandle off.
bool ContentSystem::ReleaseInstance(SceneObject* instance) {
    if (!instance) return false;
    auto it = _impl->instances.find(instance->InstanceId());
    if (it == _impl->instances.end()) {
        Debug::LogWarning("ReleaseInstance: " + instance->Name() +
                          " was not instantiated by the content system.");
        return false;
    }
    // This pointer keeps the operation alive once its record is erased.
    std::shared_ptr<detail::OperationBase> op = it->second;
    _impl->instances.erase(it);
    // The handle owner's reference; the instance goes with it.
    op->refCount = 1;
    // With the count set to 1, this single release ends the operation however often it was
    // acquired, and its onRelease destroys the object.
    op->Release();
    return true;
}

// Removes the bundles behind a key or label, dependencies included, even when other content uses
// them too.
AsyncOperationHandle<bool> ContentSystem::ClearDependencyCacheAsync(const std::string& keyOrLabel,
                                                                    bool autoReleaseHandle) {
    auto op = std::make_shared<detail::Operation<bool>>();
    op->name = "ClearDependencyCacheAsync " + keyOrLabel;
    op->autoRelease = autoReleaseHandle;
    std::weak_ptr<Impl> weak = _impl;
    _impl->WhenCatalog([weak, op, keyOrLabel](bool ok, const std::string& error, bool immediate) {
        auto s = weak.lock();
        if (!s) return;
        std::vector<ResourceLocation> locations =
            ok ? s->catalog->Find(keyOrLabel) : std::vector<ResourceLocation>{};
        if (!ok || locations.empty()) {
            std::string why = ok ? InvalidKey(keyOrLabel, "") : error;
            s->Settle(immediate, [op, why] { op->Complete(false, why); });
            return;
        }
        // One bundle that stays makes the result false, but the rest are still cleared: Clear
        // stands to the left of && so that it runs even after an earlier bundle stayed.
        bool cleared = true;
        for (const std::string& bundle : s->catalog->BundlesFor(locations)) {
            if (s->downloads.count(bundle))
                cleared = false;  // being written; it stays
            else
                cleared = s->cache.Clear(bundle) && cleared;
        }
        s->Settle(immediate, [op, cleared] {
            op->result = cleared;
            op->Complete(true);
        });
    });
    return AsyncOperationHandle<bool>(op);
}

// A download is listed until its bundle is stored, so this also refuses while a worker is writing.
// Assets already loaded stay in memory.
bool ContentSystem::ClearCache() {
    if (!_impl->downloads.empty()) {
        Debug::LogWarning("ClearCache: bundles are being downloaded; the cache was not cleared.");
        return false;
    }
    return _impl->cache.ClearAll();
}

// Fetches the host's catalog and compares digests of the two texts, so even a change of spacing
// counts as an update. The result holds the current catalog's id, or nothing when the texts agree;
// the catalog in use is not replaced.
AsyncOperationHandle<std::vector<std::string>> ContentSystem::CheckForCatalogUpdates(bool autoReleaseHandle) {
    using Result = std::vector<std::string>;
    auto op = std::make_shared<detail::Operation<Result>>();
    op->name = "CheckForCatalogUpdates";
    op->autoRelease = autoReleaseHandle;
    std::weak_ptr<Impl> weak = _impl;
    _impl->WhenCatalog([weak, op](bool ok, const std::string& error, bool immediate) {
        auto s = weak.lock();
        if (!s) return;
        if (!ok) return s->Settle(immediate, [op, error] { op->Complete(false, error); });
        s->FetchCatalog(
            [weak, op](std::optional<ContentCatalog> latest, const std::string&, const std::string& why) {
                auto s = weak.lock();
                if (!s) return;
                if (!latest) return op->Complete(false, why);
                if (latest->Hash() != s->catalog->Hash()) op->result.push_back(s->catalog->Id());
                op->Complete(true);
            });
    });
    return AsyncOperationHandle<Result>(op);
}

// An empty id list stands for the catalog in use; a list without its id succeeds and changes
// nothing. Bundles are not fetched here: one whose hash has changed reads as uncached and is
// fetched when it is next needed.
AsyncOperationHandle<std::vector<std::string>> ContentSystem::UpdateCatalogs(
    const std::vector<std::string>& catalogIds, bool autoReleaseHandle) {
    using Result = std::vector<std::string>;
    auto op = std::make_shared<detail::Operation<Result>>();
    op->name = "UpdateCatalogs";
    op->autoRelease = autoReleaseHandle;
    std::weak_ptr<Impl> weak = _impl;
    _impl->WhenCatalog([weak, op, catalogIds](bool ok, const std::string& error, bool immediate) {
        auto s = weak.lock();
        if (!s) return;
        if (!ok) return s->Settle(immediate, [op, error] { op->Complete(false, error); });
        if (!catalogIds.empty() &&
            std::find(catalogIds.begin(), catalogIds.end(), s->catalog->Id()) == catalogIds.end())
            return s->Settle(immediate, [op] { op->Complete(true); });
        s->FetchCatalog([weak, op](std::optional<ContentCatalog> latest, const std::string& text,
                                   const std::string& why) {
            auto s = weak.lock();
            if (!s) return;
            if (!latest) return op->Complete(false, why);
            if (latest->Hash() != s->catalog->Hash()) {
                // The id is read before the move below. That move ends the pointers that
                // FindBundle gave into the old catalog; running downloads have their own copy of
                // the bundle info.
                op->result.push_back(latest->Id());
                s->catalog = std::move(latest);
                s->SaveCatalog(text);
            }
            op->Complete(true);
        });
    });
    return AsyncOperationHandle<Result>(op);
}

// Needs a current engine, whose registry holds the system.
ContentSystem& Content() {
    return Engine::Current().GetRegistry().Get<ContentSystem>();
}

}  // namespace engine::content
