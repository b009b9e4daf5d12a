// RichLabel: registration (the fields are Text's).
#include "host/ui/RichLabel.h"

#include "host/assets/ComponentRegistry.h"

namespace host::ui {
MERGEDIG_REGISTER_COMPONENT(RichLabel, "RichLabel");
}  // namespace host::ui
