// Keys: the constants are SDL's key codes.
#include "host/input/Keys.h"

#include <SDL2/SDL_keycode.h>

namespace host::Key {

// Checks at compile time that a sample of the constants, mainly the ends and middles of their
// runs, equals SDL's key codes; a mismatch stops the build.
static_assert(Backspace == SDLK_BACKSPACE && Tab == SDLK_TAB && Return == SDLK_RETURN &&
              Escape == SDLK_ESCAPE && Space == SDLK_SPACE && Delete == SDLK_DELETE);
static_assert(Num0 == SDLK_0 && Num9 == SDLK_9 && A == SDLK_a && R == SDLK_r && Z == SDLK_z);
static_assert(F1 == SDLK_F1 && F5 == SDLK_F5 && F12 == SDLK_F12);
static_assert(Right == SDLK_RIGHT && Left == SDLK_LEFT && Down == SDLK_DOWN && Up == SDLK_UP);

}  // namespace host::Key
