// Platform: what the platform layer says about the system it runs on.
// Any thread.
#pragma once

#include <cstdint>
#include <string>

namespace host {

// The operating system's name as the platform layer reports it ("Linux",
// "Windows", "Mac OS X", "Android"; "Unknown" when it cannot tell).
std::string OperatingSystemName();

// The process's resident memory now, in bytes (its pages in RAM, from
// /proc/self/statm); 0 when the system does not say.
int64_t ResidentMemoryBytes();
// What the process's heap holds in live allocations now, in bytes (the C
// library's own count); 0 when it does not say.
int64_t HeapInUseBytes();

}  // namespace host
