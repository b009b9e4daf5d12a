// ToastRequest: how data modules ask for the toast message screen.
//
// The toast screen (UIMessage) belongs to the screens layer and opens
// through the framework's UI system, which this build does not have yet.
// Until it does, ShowToast logs the request as a warning ("toast: <text>")
// so nothing is lost; the UI layer replaces the opener with its own at start.
// Tests install an opener to see the requests. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>

class ToastRequest {
public:
    using Opener = std::function<void(const std::string& text)>;
    static void ShowToast(std::string_view text);
    // nullptr puts the logging opener back.
    static void SetOpener(Opener opener);
};
