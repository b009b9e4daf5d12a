#pragma once
// The message of the exception a call throws, for tests that check fixed error texts.
#include <exception>
#include <functional>
#include <string>

namespace testsupport {

inline std::string MessageOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no exception)";
}

}  // namespace testsupport
