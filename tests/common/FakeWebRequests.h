// FakeWebRequests: web requests that the test answers.
//
// Send records the request; Respond answers it. Answers are delivered like
// the real ones: on the next engine frame (input phase) when built with an
// engine, else by Deliver().
#pragma once

#include <deque>
#include <unordered_map>
#include <vector>

#include "host/core/Engine.h"
#include "host/net/WebRequests.h"

namespace host::testing {

class FakeWebRequests final : public WebRequests {
public:
    explicit FakeWebRequests(Engine* engine = nullptr) : m_engine(engine) {
        if (m_engine) m_hook = m_engine->AddPhaseHook(FramePhase::Input, [this] { Deliver(); });
    }
    ~FakeWebRequests() override {
        if (m_engine) m_engine->RemoveHook(m_hook);
    }

    struct Sent {
        WebRequestId id;
        WebRequest request;
    };
    std::vector<Sent> sent;

    WebRequestId Send(WebRequest request, WebCompletion completion) override {
        const WebRequestId id = m_next++;
        sent.push_back({id, std::move(request)});
        m_completions.emplace(id, std::move(completion));
        return id;
    }
    void Cancel(WebRequestId id) override { m_completions.erase(id); }
    size_t PendingCount() const override { return m_completions.size(); }

    void Respond(WebRequestId id, WebResponse response) { m_answers.push_back({id, std::move(response)}); }
    void Deliver() {
        auto answers = std::move(m_answers);
        m_answers.clear();
        for (auto& [id, response] : answers) {
            auto it = m_completions.find(id);
            if (it == m_completions.end()) continue;
            auto fn = std::move(it->second);
            m_completions.erase(it);
            if (fn) fn(response);
        }
    }

private:
    Engine* m_engine;
    Engine::HookId m_hook = 0;
    WebRequestId m_next = 1;
    std::unordered_map<WebRequestId, WebCompletion> m_completions;
    std::deque<std::pair<WebRequestId, WebResponse>> m_answers;
};

}  // namespace host::testing
