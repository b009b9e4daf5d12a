// BuildBind: child paths and content fields.
#include "game/world/BuildBind.h"

#include "host/assets/ComponentRegistry.h"
#include "host/core/GameObject.h"
#include "host/nav/NavComponents.h"
#include "host/ui/Image.h"

MERGEDIG_REGISTER_COMPONENT(BuildBind, "BuildBind", BuildBind::LoadFields);

void BuildBind::LoadFields(BuildBind& c, host::FieldReader& r) {
    r.Read("ID", c.ID);
    if (c.ID < 0) r.Fail("ID", "must not be negative");
    r.Read("Segments", c.Segments);
    if (c.Segments <= 0) r.Fail("Segments", "must be at least 1");
    r.Read("Radius", c.Radius);
}

std::unique_ptr<host::Component> BuildBind::Clone() const {
    auto copy = std::make_unique<BuildBind>();
    copy->ID = ID;
    copy->Segments = Segments;
    copy->Radius = Radius;
    return copy;
}

void BuildBind::BindWidgets() {
    Building = BindObject("Building");
    Builded = BindObject("Builded");
    BuildUI = BindObject("BuildUI");
    // The progress bar is optional: a plot may show its progress by the dissolve alone.
    if (host::GameObject* bar = gameObject()->Find("BuildUI/Progress")) {
        Progress = bar->GetComponent<host::ui::Image>();
        if (!Progress) BindError("BuildUI/Progress", "has no component of the bound type");
    }
    if (host::GameObject* o = BindObject("BuildCharacterPos")) BuildCharacterPos = &o->transform();
    Obstacle = Bind<host::NavObstacle>("Obstacle");
}
