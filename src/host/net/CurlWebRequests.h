// CurlWebRequests: the desktop web requests, libcurl on one worker thread.
//
// Requests run one after another on the worker; finished ones wait in a
// queue that the engine's input phase empties, calling the completions on
// the main thread. Destruction stops the worker, aborting a transfer in
// flight; undelivered completions are dropped. Peers are checked against the
// system's certificate authorities, or against the bundle file named by the
// environment variable MERGEDIG_CA_BUNDLE when it is set (tests use a
// certificate of their own). The app installs it as
//   engine.AddService<WebRequests>(std::make_unique<CurlWebRequests>(engine));
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "host/core/Engine.h"
#include "host/net/WebRequests.h"

namespace host {

class CurlWebRequests final : public WebRequests {
public:
    // Hooks delivery into the engine's input phase.
    explicit CurlWebRequests(Engine& engine);
    ~CurlWebRequests() override;

    WebRequestId Send(WebRequest request, WebCompletion completion) override;
    void Cancel(WebRequestId id) override;
    size_t PendingCount() const override;

    // Calls the completions of finished requests (the frame hook does this).
    void Deliver();
    // Blocks until a finished request waits for delivery or the time is up;
    // for tests and shutdown, never for the frame loop.
    bool WaitForFinished(std::chrono::milliseconds timeout);

private:
    struct Job {
        WebRequestId id;
        WebRequest request;
    };
    struct Done {
        WebRequestId id;
        WebResponse response;
    };
    void Run();
    WebResponse Perform(const WebRequest& request);

    Engine& m_engine;
    Engine::HookId m_hook = 0;
    std::string m_caBundle;  // empty: the system's authorities
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;      // jobs for the worker
    std::condition_variable m_finished;  // results for WaitForFinished
    std::deque<Job> m_jobs;
    std::deque<Done> m_done;
    std::atomic<bool> m_stop{false};
    std::unordered_map<WebRequestId, WebCompletion> m_completions;  // main thread only
    WebRequestId m_nextId = 1;
    std::thread m_worker;
};

}  // namespace host
