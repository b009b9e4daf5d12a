// Platform: what the platform layer says about the system it runs on.
// Any thread.
#pragma once

#include <string>

namespace host {

// The operating system's name as the platform layer reports it ("Linux",
// "Windows", "Mac OS X", "Android"; "Unknown" when it cannot tell).
std::string OperatingSystemName();

}  // namespace host
