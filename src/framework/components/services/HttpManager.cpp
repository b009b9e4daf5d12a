// HttpManager: the POST.
#include "framework/components/services/HttpManager.h"

#include "framework/core/GameFrameLog.h"

namespace GameFrame {

// Posts JSON through the current web request service and passes the response to the caller's
// callback. Without a service the callback runs before this method returns 0, so a caller must not
// count on having the id first.
host::WebRequestId HttpManager::PostRequest(const std::string& url, const std::string& json,
                                            std::function<void(const host::WebResponse&)> completed) {
    host::WebRequests* requests = host::WebRequests::Current();
    if (!requests) {
        Log::Error("No web requests are available; the post to {0} is not sent.", host::RedactUrl(url));
        host::WebResponse failed;
        failed.error = "no web request service";
        if (completed) completed(failed);
        return 0;
    }
    // The wrapper lets callers pass an empty callback, which could not be called directly.
    return requests->Post(url, json, "application/json;charset=utf-8",
                          [completed = std::move(completed)](const host::WebResponse& r) {
                              if (completed) completed(r);
                          });
}

}  // namespace GameFrame
