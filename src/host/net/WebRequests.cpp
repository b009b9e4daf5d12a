// WebRequests: the helpers shared by every implementation.
#include "host/net/WebRequests.h"

#include "host/core/Engine.h"

namespace host {

// Finds the installed service and offers shortcuts that fill in a WebRequest and pass it to the
// virtual Send, so they work with any implementation. RedactUrl stands apart and holds no state.
WebRequests* WebRequests::Current() {
    Engine* e = Engine::Current();
    return e ? e->GetService<WebRequests>() : nullptr;
}

WebRequestId WebRequests::Get(std::string url, WebCompletion completion) {
    WebRequest r;
    r.method = "GET";
    r.url = std::move(url);
    return Send(std::move(r), std::move(completion));
}

WebRequestId WebRequests::Post(std::string url, std::string body, std::string contentType,
                               WebCompletion completion) {
    WebRequest r;
    r.method = "POST";
    r.url = std::move(url);
    r.body = std::move(body);
    // An empty type adds no header and leaves the choice to the implementation.
    if (!contentType.empty()) r.headers.emplace_back("Content-Type", std::move(contentType));
    return Send(std::move(r), std::move(completion));
}

// Copies scheme, host with port, and path in turn, consuming rest as it goes. A URL without a
// scheme starts directly at the authority.
std::string RedactUrl(std::string_view url) {
    std::string_view rest = url;
    std::string out;
    if (auto scheme = rest.find("://"); scheme != std::string_view::npos) {
        out.append(rest.substr(0, scheme + 3));
        rest.remove_prefix(scheme + 3);
    }
    // Authority ends at the first '/', '?' or '#'; user information ends at its last '@'.
    const size_t authEnd = std::min(rest.find_first_of("/?#"), rest.size());
    std::string_view authority = rest.substr(0, authEnd);
    if (auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    out.append(authority);
    rest.remove_prefix(authEnd);
    const size_t pathEnd = std::min(rest.find_first_of("?#"), rest.size());
    out.append(rest.substr(0, pathEnd));
    // Cuts at whichever mark comes first: after a query, the fragment vanishes with it, and the
    // marker shows only that something was there.
    if (pathEnd < rest.size()) out.append(rest[pathEnd] == '?' ? "?<redacted>" : "#<redacted>");
    return out;
}

}  // namespace host
