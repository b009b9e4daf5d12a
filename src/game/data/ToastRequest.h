// ToastRequest: how data modules ask for the toast message screen.
//
// The toast is the UI form "UIMessage" (a screen of the screens layer, which
// the data modules sit below), so the default opener opens it by type name
// through the framework's UI system (Lauch::UI()), with the text as user data
// (a std::string*, valid during the open call: the form copies it). Without
// its row in the UI form table the UI system itself logs
// "typeName:UIMessage not find in UIFormConfigInfo". With no UI
// system at all (tools, early start) the request is logged as a warning, so
// nothing is lost. Tests install an opener to see the requests. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>

class ToastRequest {
public:
    using Opener = std::function<void(const std::string& text)>;
    // The toast form's full type name.
    static constexpr const char* FormTypeName = "UIMessage";

    static void ShowToast(std::string_view text);
    // nullptr puts the default opener (the UI system) back.
    static void SetOpener(Opener opener);
};
