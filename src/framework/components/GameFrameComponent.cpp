// GameFrameComponent: registration with GameEntry.
#include "framework/components/GameFrameComponent.h"

#include "framework/components/GameEntry.h"

namespace GameFrame {

// Ties a component's place in the GameEntry list to its own Awake and OnDestroy calls.
void GameFrameComponent::Awake() {
    GameEntry::RegisterComponent(this);
}

void GameFrameComponent::OnDestroy() {
    GameEntry::UnregisterComponent(this);
}

}  // namespace GameFrame
