// CurlWebRequests: the worker, the transfer and the delivery.
#include "host/net/CurlWebRequests.h"

#include <cstdlib>

#include <curl/curl.h>

#include <atomic>
#include <mutex>

#include <fmt/format.h>

#include "host/core/Log.h"

namespace host {

namespace {

// Carries requests from the main thread to one worker thread and brings the results back. Send
// keeps the completion in m_completions and queues the request; Run takes jobs in order, performs
// them and queues each response in m_done; Deliver matches responses to completions by id. m_mutex
// guards the two queues, while m_completions has no lock and must stay on the main thread. Setting
// m_stop ends both the worker's wait and a transfer in progress.
constexpr size_t kMaxBody = 16u << 20;  // a larger answer is cut off with an error

std::once_flag g_curlInit;

struct Transfer {
    std::string body;
    bool tooLarge = false;
    const std::atomic<bool>* stop = nullptr;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // Checked before appending, so body never grows past the limit: exactly 16,777,216 bytes still
    // pass, one more does not.
    if (t->body.size() + n > kMaxBody) {
        t->tooLarge = true;
        // A count other than n makes libcurl abort with a write error; tooLarge lets Perform
        // report the real cause.
        return 0;
    }
    t->body.append(data, n);
    return n;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A non-zero result makes libcurl abort. It calls this even while no data flows, so a stalled
    // transfer can be stopped too.
    return static_cast<Transfer*>(user)->stop->load() ? 1 : 0;
}

// libcurl's messages name hosts and ports but never the query; replacing the
// full URL anyway keeps a future message from leaking it.
std::string Scrub(std::string text, const std::string& url) {
    // An empty string is found at every position, so the loop below would not end.
    if (url.empty()) return text;
    const std::string safe = RedactUrl(url);
    // The search resumes after the replacement, because safe may contain url itself when there was
    // nothing to redact.
    for (size_t at = text.find(url); at != std::string::npos; at = text.find(url, at + safe.size()))
        text.replace(at, url.size(), safe);
    return text;
}

}  // namespace

CurlWebRequests::CurlWebRequests(Engine& engine) : m_engine(engine) {
    std::call_once(g_curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    // A variable that is set but empty counts as unset.
    if (const char* bundle = std::getenv("MERGEDIG_CA_BUNDLE"); bundle && *bundle) m_caBundle = bundle;
    m_hook = engine.AddPhaseHook(FramePhase::Input, [this] { Deliver(); });
    // Started last, since the worker reads m_caBundle without a lock.
    m_worker = std::thread([this] { Run(); });
}

CurlWebRequests::~CurlWebRequests() {
    m_engine.RemoveHook(m_hook);
    {
        std::lock_guard lock(m_mutex);
        // Set under the mutex so that the worker cannot test m_stop, miss the notification and
        // then sleep for good, which would hang the join.
        m_stop = true;
    }
    m_wake.notify_all();
    m_worker.join();
}

WebRequestId CurlWebRequests::Send(WebRequest request, WebCompletion completion) {
    const WebRequestId id = m_nextId++;
    Log::Debug(fmt::format("web: {} {}", request.method, RedactUrl(request.url)));
    // The completion never goes to the worker, so whatever it captures is used on the main thread
    // only.
    m_completions.emplace(id, std::move(completion));
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back({id, std::move(request)});
    }
    m_wake.notify_one();
    return id;
}

void CurlWebRequests::Cancel(WebRequestId id) {
    // This alone stops the callback: a transfer already running goes on, and Deliver drops its
    // result when the id is not found.
    m_completions.erase(id);
    std::lock_guard lock(m_mutex);
    std::erase_if(m_jobs, [id](const Job& j) { return j.id == id; });
}

size_t CurlWebRequests::PendingCount() const {
    return m_completions.size();
}

bool CurlWebRequests::WaitForFinished(std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_mutex);
    return m_finished.wait_for(lock, timeout, [this] { return !m_done.empty(); });
}

void CurlWebRequests::Deliver() {
    std::deque<Done> done;
    {
        std::lock_guard lock(m_mutex);
        // Taking the whole queue lets completions run without the lock; they may call Send or
        // Cancel, which lock m_mutex themselves.
        done.swap(m_done);
    }
    for (auto& d : done) {
        // Looked up one by one, so a completion can still cancel a later result of the same batch.
        auto it = m_completions.find(d.id);
        if (it == m_completions.end()) continue;  // cancelled
        WebCompletion completion = std::move(it->second);
        // Erased before the call, as a Send inside the completion may rehash the map and
        // invalidate the iterator.
        m_completions.erase(it);
        if (!completion) continue;
        try {
            completion(d.response);
        } catch (const std::exception& e) {
            Log::Error(std::string("web: a request's completion failed: ") + e.what());
        }
    }
}

void CurlWebRequests::Run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
            // Stopping takes precedence over queued jobs, which are then dropped.
            if (m_stop) return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        // Runs unlocked, so Send and Cancel do not wait for the network.
        WebResponse response = Perform(job.request);
        {
            std::lock_guard lock(m_mutex);
            if (m_stop) return;
            m_done.push_back({job.id, std::move(response)});
        }
        m_finished.notify_all();
    }
}

WebResponse CurlWebRequests::Perform(const WebRequest& request) {
    WebResponse out;
    const std::string safeUrl = RedactUrl(request.url);
    if (request.method != "GET" && request.method != "POST") {
        out.error = "unsupported method " + request.method;
        return out;
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        out.error = "the web client could not start";
        return out;
    }
    Transfer t;
    t.stop = &m_stop;  // so destruction aborts a transfer in flight
    char errbuf[CURL_ERROR_SIZE] = {0};
    curl_slist* headers = nullptr;
    for (const auto& [k, v] : request.headers) headers = curl_slist_append(headers, (k + ": " + v).c_str());
    const auto timeoutMs = static_cast<long>(request.timeoutSeconds * 1000.0);
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    if (!m_caBundle.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, m_caBundle.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 8L);
    // Keeps libcurl from using signals for timeouts, which is unsuitable off the main thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    // With the default 30 s, connecting gets 10 s of the total; with 5 s, both limits are 5 s.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, std::min(timeoutMs, 10'000L));
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    // Progress is not called unless this is switched off.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    if (request.method == "POST") {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // Must precede COPYPOSTFIELDS, which copies this many bytes; without it the body would end
        // at its first zero byte.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(curl, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
    }
    const CURLcode rc = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);

    out.status = status;
    out.body = std::move(t.body);
    // Tested first, because rc is then only a generic write error. An HTTP error such as 404 keeps
    // its body beside the error text.
    if (t.tooLarge)
        out.error = fmt::format("the answer is larger than {} bytes", kMaxBody);
    else if (rc != CURLE_OK)
        out.error = Scrub(errbuf[0] ? errbuf : curl_easy_strerror(rc), request.url);
    else if (status < 200 || status > 299)
        out.error = fmt::format("HTTP {}", status);
    if (out.error.empty())
        Log::Debug(fmt::format("web: {} {} -> {}", request.method, safeUrl, status));
    else
        Log::Warning(fmt::format("web: {} {} failed: {}", request.method, safeUrl, out.error));
    return out;
}

}  // namespace host
