// BuildBind: child paths and content fields.
#include "game/world/BuildBind.h"

#include "host/assets/ComponentRegistry.h"
#include "host/core/GameObject.h"
#include "host/nav/NavComponents.h"
#include "host/ui/Image.h"

// Declares which values of a building plot content may set, and finds the plot's child objects. A
// negative ID or a Segments below 1 fails the field checks; BindWidgets then looks up each child
// by name.
const host::FieldTable& BuildBind::Fields() {
    static const host::FieldTable table{
        host::Field("ID", &BuildBind::ID).Check([](int32_t id) { return id >= 0; }, "must not be negative"),
        host::Field("Segments", &BuildBind::Segments).AtLeast(1),
        host::Field("Radius", &BuildBind::Radius),
    };
    return table;
}
MERGEDIG_REGISTER_COMPONENT(BuildBind, "BuildBind");

void BuildBind::BindWidgets() {
    Building = BindObject("Building");
    Builded = BindObject("Builded");
    BuildUI = BindObject("BuildUI");
    // The progress bar is optional: a plot may show its progress by the dissolve alone.
    if (host::GameObject* bar = gameObject()->Find("BuildUI/Progress")) {
        Progress = bar->GetComponent<host::ui::Image>();
        // A bar object without an Image is reported as a binding error, whereas a missing bar
        // object just leaves Progress null.
        if (!Progress) BindError("BuildUI/Progress", "has no component of the bound type");
    }
    if (host::GameObject* o = BindObject("BuildCharacterPos")) BuildCharacterPos = &o->transform();
    Obstacle = Bind<host::NavObstacle>("Obstacle");
}
