// Platform: the system's name from SDL, the process's memory from /proc.
#include "host/core/Platform.h"

#include <cstdio>

#include <SDL2/SDL_platform.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <unistd.h>

namespace host {

std::string OperatingSystemName() {
    return SDL_GetPlatform();
}

int64_t ResidentMemoryBytes() {
    // statm: total pages, then resident pages.
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    long long total = 0, resident = 0;
    const int read = std::fscanf(f, "%lld %lld", &total, &resident);
    std::fclose(f);
    const long page = sysconf(_SC_PAGESIZE);
    if (read != 2 || resident < 0 || page <= 0) return 0;
    return static_cast<int64_t>(resident) * page;
}

int64_t HeapInUseBytes() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    const struct mallinfo2 info = mallinfo2();
    return static_cast<int64_t>(info.uordblks + info.hblkhd);
#else
    return 0;
#endif
}

}  // namespace host
