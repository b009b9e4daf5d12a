// WebRequests: HTTP GET and POST whose completions arrive on the main thread.
//
// Send() returns at once; the request runs elsewhere (the desktop
// implementation: libcurl on a worker thread) and its completion — status,
// body and error — is called on the main thread during the frame loop (the
// input phase of Engine::Step). A completion is called exactly once unless the
// request is cancelled first. Success means no transport error and a 2xx
// status; anything else carries an error text.
//
// URLs are logged without their query and user parts (RedactUrl), since
// those may carry a secret such as an access token.
//
// Ownership: an engine service. Threading: Send, Cancel and the completions
// on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace host {

struct WebRequest {
    std::string method = "GET";  // "GET" or "POST"
    std::string url;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    double timeoutSeconds = 30.0;
};

struct WebResponse {
    long status = 0;  // HTTP status; 0 when no answer came
    std::string body;
    std::string error;  // empty on success
    bool Succeeded() const { return error.empty(); }
};

using WebRequestId = uint64_t;  // 0 is "none"
using WebCompletion = std::function<void(const WebResponse&)>;

class WebRequests {
public:
    virtual ~WebRequests() = default;

    // The engine's web requests, or nullptr when none is installed.
    static WebRequests* Current();

    virtual WebRequestId Send(WebRequest request, WebCompletion completion) = 0;
    // The completion will not be called (also when the request already ended
    // but was not delivered yet).
    virtual void Cancel(WebRequestId id) = 0;
    // Requests sent whose completion has not been called yet.
    virtual size_t PendingCount() const = 0;

    WebRequestId Get(std::string url, WebCompletion completion);
    WebRequestId Post(std::string url, std::string body, std::string contentType, WebCompletion completion);
};

// The URL without user information, query and fragment: what may be logged.
std::string RedactUrl(std::string_view url);

}  // namespace host
