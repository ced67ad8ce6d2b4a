#include "engine/net/HttpTransferThread.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/net/CurlSupport.h"
#include "engine/net/HttpClient.h"
#include "engine/net/MultipartForm.h"
#include "engine/net/UrlEncoding.h"

namespace engine::net::detail {

namespace {

using Clock = std::chrono::steady_clock;

HttpResponse FailedResponse(HttpFailure failure, std::string error) {
    HttpResponse r;
    r.failure = failure;
    r.error = std::move(error);
    return r;
}

std::string TimeoutText(double seconds) {
    std::ostringstream s;
    s << "The request was canceled due to the configured HttpClient.Timeout of " << seconds
      << " seconds elapsing.";
    return s.str();
}

std::string StallText(double seconds) {
    std::ostringstream s;
    s << "The transfer stalled: no data arrived for " << seconds << " seconds.";
    return s.str();
}

const char* kCancelledText = "A task was canceled.";
const char* kDisposedText = "The HTTP client was disposed.";

}  // namespace

// One exchange on the transfer thread. Everything but `spec.signals` is the thread's alone.
struct Exchange {
    ExchangeSpec spec;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    std::vector<uint8_t> wireBody;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    HeaderBlock block;
    HeaderBlock finalBlock;
    bool headersDone = false;
    long long contentLength = -1;
    long long received = 0;
    std::vector<uint8_t> body;
    // Download target.
    std::FILE* file = nullptr;
    bool fileCreated = false;
    std::vector<uint8_t> chunk;
    std::string localError;
    HttpFailure localFailure = HttpFailure::Other;  // the kind a `localError` is reported as
    HttpFailure abortReason = HttpFailure::None;
    bool stalled = false;  // the time-out abort came from the stall limit
    Clock::time_point lastByte;  // the last time anything of the answer arrived
    MainThreadQueue* queue = nullptr;
    std::weak_ptr<HttpTransferThread::Deliveries> deliveries;

    ~Exchange() {
        if (file) std::fclose(file);
        if (headerList) curl_slist_free_all(headerList);
        if (easy) curl_easy_cleanup(easy);
    }

    bool ToFile() const {
        return spec.download && headersDone && finalBlock.status >= 200 && finalBlock.status <= 299;
    }

    bool OpenFile() {
        std::error_code ec;
        if (spec.file.has_parent_path()) std::filesystem::create_directories(spec.file.parent_path(), ec);
        file = std::fopen(spec.file.c_str(), "wb");
        if (!file) {
            localError = "Could not open the file for writing: " + spec.file.string();
            return false;
        }
        fileCreated = true;
        return true;
    }

    bool FlushChunk() {
        if (chunk.empty()) return true;
        if (std::fwrite(chunk.data(), 1, chunk.size(), file) != chunk.size()) {
            localError = "Could not write the file: " + spec.file.string();
            return false;
        }
        received += static_cast<long long>(chunk.size());
        chunk.clear();
        ReportProgress();
        return true;
    }

    void ReportProgress();

    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        auto* ex = static_cast<Exchange*>(user);
        size_t length = size * count;
        ex->lastByte = Clock::now();
        if (ex->block.Feed(data, length) && ex->block.IsFinal() && !ex->headersDone) {
            ex->headersDone = true;
            ex->finalBlock = ex->block;
            curl_off_t declared = -1;
            if (curl_easy_getinfo(ex->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &declared) == CURLE_OK)
                ex->contentLength = static_cast<long long>(declared);
            if (ex->ToFile() && !ex->OpenFile()) return 0;  // aborts the transfer
            // A declared length past the limit fails before any of it is buffered.
            if (!ex->ToFile() && ex->contentLength >= 0 && ex->OverLimit(ex->contentLength)) return 0;
        }
        return length;
    }

    // True (with the failure recorded) when a buffered body of `bytes` would pass the limit.
    bool OverLimit(long long bytes) {
        const long long limit = spec.request.maxBodyBytes;
        if (limit <= 0 || bytes <= limit) return false;
        localError = "The answer's body is larger than the limit of " + std::to_string(limit) + " bytes.";
        localFailure = HttpFailure::TransferFailed;
        return true;
    }

    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        auto* ex = static_cast<Exchange*>(user);
        size_t length = size * count;
        ex->lastByte = Clock::now();
        if (!ex->ToFile()) {
            if (ex->OverLimit(static_cast<long long>(ex->body.size() + length))) return 0;
            ex->body.insert(ex->body.end(), data, data + length);
            ex->received += static_cast<long long>(length);
            return length;
        }
        const size_t chunkBytes = HttpClient::kDownloadChunkBytes;
        size_t offset = 0;
        while (offset < length) {
            size_t take = std::min(length - offset, chunkBytes - ex->chunk.size());
            ex->chunk.insert(ex->chunk.end(), data + offset, data + offset + take);
            offset += take;
            if (ex->chunk.size() == chunkBytes && !ex->FlushChunk()) return 0;
        }
        return length;
    }

    // Builds the easy handle; false (with `localError`) when the request cannot be sent.
    bool Prepare() {
        easy = curl_easy_init();
        if (!easy) {
            localError = "Could not create a transfer.";
            return false;
        }
        const HttpRequest& req = spec.request;
        curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
        curl_easy_setopt(easy, CURLOPT_URL, req.url.c_str());
        ApplyCommonOptions(easy, "http,https", spec.caBundlePath);
        ApplyConnectionReuse(easy, req.method);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, HttpRequest::kMaxRedirects);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Exchange::OnHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Exchange::OnBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        if (spec.download)
            curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, static_cast<long>(HttpClient::kDownloadChunkBytes));

        HttpHeaders contentHeaders = req.contentHeaders;
        switch (req.bodyKind) {
            case HttpBodyKind::None:
                break;
            case HttpBodyKind::Raw:
                wireBody = req.body;
                break;
            case HttpBodyKind::Form: {
                std::string text = FormUrlEncode(req.formFields);
                wireBody.assign(text.begin(), text.end());
                if (!HasHeader(contentHeaders, "Content-Type"))
                    contentHeaders.emplace_back("Content-Type", "application/x-www-form-urlencoded");
                break;
            }
            case HttpBodyKind::Multipart: {
                MultipartForm form;
                for (auto& [name, value] : req.formFields) form.AddText(name, value);
                for (auto& f : req.files) form.AddFile(f.name, f.data, f.fileName);
                wireBody = form.Encode();
                if (!HasHeader(contentHeaders, "Content-Type"))
                    contentHeaders.emplace_back("Content-Type", form.ContentType());
                break;
            }
        }

        if (req.HasBody()) {
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(wireBody.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS,
                             wireBody.empty() ? "" : reinterpret_cast<const char*>(wireBody.data()));
            if (req.method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, req.method.c_str());
        } else if (req.method == "HEAD") {
            curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
        } else if (req.method != "GET") {
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, req.method.c_str());
        }

        for (auto& [name, value] : req.requestHeaders) AppendHeader(headerList, name, value);
        if (req.HasBody()) {
            for (auto& [name, value] : contentHeaders)
                if (!HasHeader({{name, value}}, "Content-Length")) AppendHeader(headerList, name, value);
            // curl would add a form content type of its own to any body, and an Expect header.
            if (!HasHeader(contentHeaders, "Content-Type")) AppendHeader(headerList, "Content-Type", "");
        }
        headerList = curl_slist_append(headerList, "Expect:");
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headerList);
        return true;
    }

    bool CancelRequested() const { return spec.signals->cancelled || spec.signals->disposed; }

    std::string CancelText() const {
        return spec.signals->disposed && !spec.signals->cancelled ? kDisposedText : kCancelledText;
    }

    // A download's time-out covers its headers only; once they are in, the stall limit watches it
    // (and every other answer's body).
    bool HasDeadline() const { return spec.timeoutSeconds > 0 && !(spec.download && headersDone); }
    bool HasStallLimit() const { return headersDone && spec.request.stallSeconds > 0; }

    bool Overdue(Clock::time_point now) const { return HasDeadline() && now >= Deadline(); }
    bool Stalled(Clock::time_point now) const { return HasStallLimit() && now >= StallDeadline(); }

    static Clock::duration Seconds(double seconds) {
        // "Forever" must not overflow the clock.
        return std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(std::min(seconds, 1e8)));
    }
    Clock::time_point Deadline() const { return spec.started + Seconds(spec.timeoutSeconds); }
    Clock::time_point StallDeadline() const { return lastByte + Seconds(spec.request.stallSeconds); }

    HttpResponse Result(CURLcode code) {
        bool ok = code == CURLE_OK && abortReason == HttpFailure::None && localError.empty();
        if (ok && ToFile()) {
            if (!FlushChunk()) ok = false;
            if (file && std::fclose(file) != 0 && localError.empty()) {
                localError = "Could not write the file: " + spec.file.string();
                ok = false;
            }
            file = nullptr;
        }
        HttpResponse r;
        if (!ok) {
            if (abortReason == HttpFailure::TimedOut) {
                r.failure = HttpFailure::TimedOut;
                r.error = stalled ? StallText(spec.request.stallSeconds) : TimeoutText(spec.timeoutSeconds);
            } else if (abortReason == HttpFailure::Cancelled) {
                r.failure = HttpFailure::Cancelled;
                r.error = CancelText();
            } else if (!localError.empty()) {
                r.failure = localFailure;
                r.error = localError;
            } else {
                r.failure = ClassifyCurlError(code);
                r.error = errorBuffer[0] ? std::string(errorBuffer) : std::string(curl_easy_strerror(code));
                if (r.failure == HttpFailure::TimedOut) r.error = TimeoutText(spec.timeoutSeconds);
            }
            if (file) {
                std::fclose(file);
                file = nullptr;
            }
            if (fileCreated && spec.removeFileOnFailure) {
                std::error_code ec;
                std::filesystem::remove(spec.file, ec);
            }
        }
        const HeaderBlock& answer = headersDone ? finalBlock : block;
        r.status = answer.status;
        r.reason = answer.reason;
        r.headers = answer.headers;
        r.contentLength = contentLength;
        r.bytesReceived = received;
        r.body = std::move(body);
        return r;
    }
};

struct HttpTransferThread::Core {
    std::mutex mutex;  // `incoming`, `stopping` and who drives
    std::condition_variable parked;
    std::vector<std::shared_ptr<Exchange>> incoming;
    std::vector<std::shared_ptr<Exchange>> leftovers;  // unfinished when the thread stopped
    bool stopping = false;
    // While the main thread waits for work it drives the transfers itself, so an answer reaches
    // it without a hand-over between threads. It keeps the role between its waits; the thread
    // takes it back once a look finds the main thread has not waited since the last look.
    bool mainDrives = false;
    bool mainWaiting = false;
    uint64_t mainWaits = 0;
    std::atomic<size_t> inFlight{0};  // the exchanges in the multi handle at the last round

    // Whoever drives holds `driver`: the multi handle and `active` are used under it only.
    std::mutex driver;
    CURLM* multi = nullptr;
    std::unordered_map<CURL*, std::shared_ptr<Exchange>> active;
    MainThreadQueue* queue = nullptr;
    std::weak_ptr<Deliveries> deliveries;

    Core() : multi(curl_multi_init()) {}
    ~Core() {
        if (multi) curl_multi_cleanup(multi);
    }
    void Wake() {
        if (multi) curl_multi_wakeup(multi);
        parked.notify_one();
    }

    void Finish(const std::shared_ptr<Exchange>& ex, CURLcode code);
    // One round of the transfers: takes the new exchanges, moves every transfer on and ends what
    // finished, was cancelled or ran out of time. Returns how long to wait for the sockets (ms).
    int Round();
    // The main thread's wait for work while it drives.
    void DriveUntil(MainThreadQueue::TimePoint until);
};

struct HttpTransferThread::Deliveries {
    struct Open {
        Delivery delivery;
        std::shared_ptr<ExchangeSignals> signals;
        int tokenKey = 0;
        int disposedKey = 0;
        long long delivered = -1;
    };
    std::unordered_map<uint64_t, Open> open;
    uint64_t nextId = 1;

    void Progress(uint64_t id) {
        auto it = open.find(id);
        if (it != open.end()) DeliverProgress(it->second);
    }

    // The listener may send another request (which changes the map), so it is called last.
    static void DeliverProgress(Open& o) {
        o.signals->progressPending = false;
        if (o.delivery.task.expired()) return;
        HttpProgress p{o.signals->bytes.load(), o.signals->total.load()};
        if (p.totalBytes < 0 || p.bytesReceived == o.delivered) return;
        o.delivered = p.bytesReceived;
        if (auto listener = o.delivery.onProgress) listener(p);
    }

    static void End(Open& o, HttpResponse response) {
        o.delivery.token.Unregister(o.tokenKey);
        o.delivery.clientDisposed.Unregister(o.disposedKey);
        if (auto state = o.delivery.task.lock()) state->Complete(std::move(response), nullptr, false);
    }

    void Complete(uint64_t id, HttpResponse response) {
        auto it = open.find(id);
        if (it == open.end()) return;
        Open o = std::move(it->second);
        open.erase(it);
        DeliverProgress(o);  // the last chunk's report comes before the completion
        End(o, std::move(response));
    }
};

void Exchange::ReportProgress() {
    if (contentLength < 0) return;
    auto& signals = *spec.signals;
    signals.bytes = received;
    signals.total = contentLength;
    if (!signals.progressPending.exchange(true)) {
        queue->Post([deliveries = deliveries, id = spec.id] {
            if (auto d = deliveries.lock()) d->Progress(id);
        });
    }
}

namespace {

// The answer goes back as plain data, to be matched with its delivery on the main thread.
void Post(Exchange& ex, HttpResponse response) {
    ex.queue->Post([deliveries = ex.deliveries, id = ex.spec.id, r = std::move(response)]() mutable {
        if (auto d = deliveries.lock()) d->Complete(id, std::move(r));
    });
}

// How long the thread leaves the transfers to a main thread that drives them before it looks
// whether the main thread still waits. With nothing in flight the looks grow further apart
// (a main thread that waits idle costs the thread few wake-ups), up to the longest.
constexpr auto kHandBackLook = std::chrono::milliseconds(2);
constexpr auto kLongestHandBackLook = std::chrono::milliseconds(16);

void Run(std::shared_ptr<HttpTransferThread::Core> core) {
    uint64_t seenWaits = 0;
    auto look = kHandBackLook;
    for (;;) {
        {
            std::unique_lock lock(core->mutex);
            if (core->stopping) break;
            if (core->mainDrives) {
                seenWaits = core->mainWaits;
                const bool idle = core->incoming.empty() && core->inFlight.load() == 0;
                look = idle ? std::min(look * 2, kLongestHandBackLook) : kHandBackLook;
                core->parked.wait_for(lock, look);
                if (core->stopping) break;
                if (core->mainDrives && !core->mainWaiting && core->mainWaits == seenWaits) core->mainDrives = false;
                continue;
            }
        }
        std::lock_guard drive(core->driver);
        int waitMs = core->Round();
        // A main thread taking the role over ends this wait through the multi handle's wake-up.
        curl_multi_poll(core->multi, nullptr, 0, waitMs, nullptr);
    }

    // Stopping with the engine: the open tasks are ended on the main thread by the owner, which
    // also frees these exchanges once this thread is gone.
    std::lock_guard drive(core->driver);
    std::lock_guard lock(core->mutex);
    for (auto& [easy, ex] : core->active) {
        curl_multi_remove_handle(core->multi, easy);
        ex->abortReason = HttpFailure::Cancelled;
        ex->Result(CURLE_ABORTED_BY_CALLBACK);  // closes and removes a partial file
        core->leftovers.push_back(ex);
    }
    core->active.clear();
}

}  // namespace

void HttpTransferThread::Core::Finish(const std::shared_ptr<Exchange>& ex, CURLcode code) {
    if (ex->easy) curl_multi_remove_handle(multi, ex->easy);
    Post(*ex, ex->Result(code));
    active.erase(ex->easy);
}

int HttpTransferThread::Core::Round() {
    std::vector<std::shared_ptr<Exchange>> taken;
    {
        std::lock_guard lock(mutex);
        taken.swap(incoming);
    }
    for (auto& ex : taken) {
        ex->queue = queue;
        ex->deliveries = deliveries;
        if (!ex->Prepare()) {
            Post(*ex, ex->Result(CURLE_FAILED_INIT));
            continue;
        }
        if (curl_multi_add_handle(multi, ex->easy) != CURLM_OK) {
            ex->localError = "Could not start the transfer.";
            Post(*ex, ex->Result(CURLE_FAILED_INIT));
            continue;
        }
        active.emplace(ex->easy, ex);
    }

    int running = 0;
    curl_multi_perform(multi, &running);
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        auto it = active.find(msg->easy_handle);
        if (it == active.end()) continue;
        auto ex = it->second;
        Finish(ex, msg->data.result);
    }

    // Each abort records its cause as it happens, so a cancellation is never taken for a
    // time-out (or the reverse) by looking at the elapsed time afterwards.
    auto now = Clock::now();
    auto nextDeadline = now + std::chrono::seconds(1);
    std::vector<std::shared_ptr<Exchange>> ended;
    for (auto& [easy, ex] : active) {
        if (ex->CancelRequested()) {
            ex->abortReason = HttpFailure::Cancelled;
            ended.push_back(ex);
        } else if (ex->Overdue(now)) {
            ex->abortReason = HttpFailure::TimedOut;
            ended.push_back(ex);
        } else if (ex->Stalled(now)) {
            ex->abortReason = HttpFailure::TimedOut;
            ex->stalled = true;
            ended.push_back(ex);
        } else {
            if (ex->HasDeadline()) nextDeadline = std::min(nextDeadline, ex->Deadline());
            if (ex->HasStallLimit()) nextDeadline = std::min(nextDeadline, ex->StallDeadline());
        }
    }
    for (auto& ex : ended) Finish(ex, CURLE_ABORTED_BY_CALLBACK);

    inFlight = active.size();
    auto waitMs = std::chrono::duration_cast<std::chrono::milliseconds>(nextDeadline - Clock::now()).count();
    if (!ended.empty()) waitMs = 0;
    return static_cast<int>(std::clamp<long long>(waitMs + 1, 0, 1000));
}

void HttpTransferThread::Core::DriveUntil(MainThreadQueue::TimePoint until) {
    bool takeOver = false;
    {
        std::lock_guard lock(mutex);
        mainWaiting = true;
        ++mainWaits;
        takeOver = !mainDrives;
        mainDrives = true;
    }
    // The thread leaves its wait for the sockets and parks.
    if (takeOver) curl_multi_wakeup(multi);
    {
        std::lock_guard drive(driver);
        for (;;) {
            int waitMs = Round();
            if (queue->Pending() > 0) break;
            auto now = Clock::now();
            if (now >= until) break;
            // `until` may be far off (or the clock's end): a second at most per wait.
            long long left = until - now >= std::chrono::seconds(1)
                                 ? 1000
                                 : std::chrono::ceil<std::chrono::milliseconds>(until - now).count();
            // Posted work ends this wait through the multi handle's wake-up (the queue's waiter).
            curl_multi_poll(multi, nullptr, 0, static_cast<int>(std::min<long long>(waitMs, left)), nullptr);
            if (queue->Pending() > 0) break;
        }
    }
    std::lock_guard lock(mutex);
    mainWaiting = false;
}

HttpTransferThread::HttpTransferThread()
    : _engine(Engine::CurrentOrNull()), _deliveries(std::make_shared<Deliveries>()) {}

HttpTransferThread::~HttpTransferThread() {
    if (_core) {
        if (_engine) _engine->Queue().RemoveWaiter(_waiterKey);
        {
            std::lock_guard lock(_core->mutex);
            _core->stopping = true;
        }
        _core->Wake();
        if (_thread.joinable()) _thread.join();
        _core->incoming.clear();
        _core->leftovers.clear();
    }
    auto open = std::move(_deliveries->open);
    for (auto& [id, o] : open) Deliveries::End(o, FailedResponse(HttpFailure::Cancelled, "The engine shut down."));
}

void HttpTransferThread::Submit(ExchangeSpec spec, Delivery delivery) {
    if (!_core) {
        EnsureCurlGlobal();
        _core = std::make_shared<Core>();
        if (!_core->multi || !_engine) {
            Debug::LogError("The HTTP transfer thread could not start.");
            if (auto s = delivery.task.lock())
                s->Complete(FailedResponse(HttpFailure::Other, "The HTTP transfer thread could not start."),
                            nullptr, false);
            _core.reset();
            return;
        }
        _core->queue = &_engine->Queue();
        _core->deliveries = _deliveries;
        _thread = std::thread(Run, _core);
    }
    // The main thread's waits for work drive the transfers, unless another source of work (the
    // per-frame requests' poll) already covers those waits.
    if (!_engine->Queue().HasWaiter()) {
        std::weak_ptr<Core> weak = _core;
        _waiterKey = _engine->Queue().SetWaiter({[weak](MainThreadQueue::TimePoint until) {
                                                     if (auto core = weak.lock()) core->DriveUntil(until);
                                                 },
                                                 [weak] {
                                                     if (auto core = weak.lock()) curl_multi_wakeup(core->multi);
                                                 }});
    }
    // The tokens are listened to here, on the caller's side; the transfer thread only sees the
    // flags they set (and is woken to look at them).
    auto signals = std::make_shared<ExchangeSignals>();
    std::weak_ptr<Core> core = _core;
    auto signal = [signals, core](std::atomic<bool> ExchangeSignals::*flag) {
        return [signals, core, flag] {
            (*signals).*flag = true;
            if (auto c = core.lock()) c->Wake();
        };
    };
    Deliveries::Open o{std::move(delivery), signals};
    o.tokenKey = o.delivery.token.Register(signal(&ExchangeSignals::cancelled));
    o.disposedKey = o.delivery.clientDisposed.Register(signal(&ExchangeSignals::disposed));
    const uint64_t id = _deliveries->nextId++;
    _deliveries->open.emplace(id, std::move(o));

    auto ex = std::make_shared<Exchange>();
    ex->spec = std::move(spec);
    ex->spec.id = id;
    ex->spec.signals = std::move(signals);
    bool mainDrives = false;
    {
        std::lock_guard lock(_core->mutex);
        _core->incoming.push_back(std::move(ex));
        mainDrives = _core->mainDrives;
    }
    // A main thread that drives takes it up in its next wait (or the thread, at its next look).
    if (!mainDrives) _core->Wake();
}

}  // namespace engine::net::detail
