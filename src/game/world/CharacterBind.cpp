// CharacterBind: child paths and content fields.
#include "game/world/CharacterBind.h"

#include "game/ui/RandomPointComponent.h"
#include "game/world/EffectEntity.h"
#include "host/anim/ParticleSystem.h"
#include "host/assets/ComponentRegistry.h"
#include "host/core/GameObject.h"

// Offers the model's digging distance as a checked content field, in one table shared by all
// instances, and fills the view's pointers from named children.
const host::FieldTable& CharacterBind::Fields() {
    static const host::FieldTable table{
        host::Field("DiggingDistance", &CharacterBind::DiggingDistance).AtLeast(0.0f),
    };
    return table;
}
MERGEDIG_REGISTER_COMPONENT(CharacterBind, "CharacterBind");

void CharacterBind::BindWidgets() {
    ShowEffect = Bind<ShowEffectComponent>("ShowEffect");
    Box = BindObject("Box");
    // The field holds the child's Transform, not the object, so a missing child must leave it null
    // rather than be dereferenced.
    if (host::GameObject* o = BindObject("MaterialParent")) MaterialParent = &o->transform();
    MaterialPoint = Bind<RandomPointComponent>("MaterialPoint");
    DigEffect = Bind<host::ParticleSystem>("DigEffect");
    WalkObjs = BindObject("WalkObjs");
}
