// BrickBind: child paths.
#include "game/world/BrickBind.h"

#include "game/ui/RandomPointComponent.h"
#include "game/world/EffectEntity.h"
#include "host/assets/ComponentRegistry.h"
#include "host/core/GameObject.h"

// Resolves the brick prefab's children by name into pointers for BrickEntity, which checks each
// for null before use; original keeps the child's transform, not its object.
MERGEDIG_REGISTER_COMPONENT(BrickBind, "BrickBind");

void BrickBind::BindWidgets() {
    if (host::GameObject* o = BindObject("original")) original = &o->transform();
    cracked = Bind<RandomPointComponent>("cracked");
    Shadow = BindObject("Shadow");
    ore = Bind<RandomPointComponent>("ore");
    GoldEffect = Bind<ShowEffectComponent>("GoldEffect");
}
