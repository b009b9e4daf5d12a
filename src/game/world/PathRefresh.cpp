// PathRefresh: one scan step a frame.
#include "game/world/PathRefresh.h"

#include <memory>

#include "host/nav/Navigation.h"

// The coroutine owns the scan, so destroying it early frees the scan too; a null scan goes
// straight to onDone.
host::Routine RefreshNavigation(std::function<void()> onDone) {
    if (host::NavigationSystem* nav = host::NavigationSystem::Current()) {
        std::unique_ptr<host::NavScan> scan = nav->Scan();
        while (scan && !scan->Step().done) co_await host::NextFrame{};
    }
    if (onDone) onDone();
}
