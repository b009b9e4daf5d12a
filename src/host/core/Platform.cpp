// Platform: the system's name from SDL.
#include "host/core/Platform.h"

#include <SDL2/SDL_platform.h>

namespace host {

std::string OperatingSystemName() {
    return SDL_GetPlatform();
}

}  // namespace host
