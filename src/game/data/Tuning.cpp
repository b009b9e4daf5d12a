// Tuning: the entry object, or a new one's values.
#include "game/data/Tuning.h"

const Lauch& Tuning() {
    if (const Lauch* app = Lauch::App()) return *app;
    // Never destroyed: worlds may be torn down during static destruction.
    static const Lauch* const s_defaults = new Lauch();
    return *s_defaults;
}
