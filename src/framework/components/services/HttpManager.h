// HttpManager: JSON POST requests over the host's web requests.
//
// PostRequest sends json (UTF-8) with the header Content-Type
// "application/json;charset=utf-8" and calls completed with the finished
// request on the main thread. Without a web request service the request
// ends at once as a failure. The address is never logged with its query
// (it may carry an access token). Main thread only.
#pragma once

#include <functional>
#include <string>

#include "host/net/WebRequests.h"

namespace GameFrame {

class HttpManager {
public:
    static host::WebRequestId PostRequest(const std::string& url, const std::string& json,
                                          std::function<void(const host::WebResponse&)> completed);
};

}  // namespace GameFrame
