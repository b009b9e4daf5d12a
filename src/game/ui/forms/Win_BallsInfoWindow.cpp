// Win_BallsInfoWindow: ten entries in level order, hidden again at close.
#include "game/ui/forms/Win_BallsInfoWindow.h"

#include "framework/components/entity/EntityComponent.h"
#include "framework/core/GameFrameLog.h"
#include "game/Lauch.h"
#include "game/data/Tuning.h"
#include "game/data/compound/DataWorld.h"
#include "game/data/compound/WorldInfo.h"
#include "game/world/UIBallInfoEntity.h"
#include "host/assets/ComponentRegistry.h"
#include "host/core/GameObject.h"
#include "host/ui/RectTransform.h"

// Shows one entry per character level and lays the entries out in a grid. OnInit switches the
// template BallObj off; each open then copies it under Content for every level and places the
// copies with EntryPosition. The form keeps no pointers to the entries, so OnClose hides them
// through their entity type, and the next open builds the list again with fresh counts.
GAMEFRAME_REGISTER_TYPE(Win_BallsInfoWindow, "Win_BallsInfoWindow", GameFrame::UIFormLogic);
MERGEDIG_REGISTER_COMPONENT(Win_BallsInfoWindowBind, "Win_BallsInfoWindowBind");

void Win_BallsInfoWindowBind::BindWidgets() {
    BallObj = BindObject("Panel/Scroll/Content/BallObj");
    Content = BindObject("Panel/Scroll/Content");
}

// Columns are centred around x = 0 and rows go down from y = 0. With entries of 200 by 100 and a
// Gap of 16, index 0 lands at (-108, 0), index 1 at (108, 0) and index 2 at (-108, -116).
glm::vec2 Win_BallsInfoWindow::EntryPosition(int32_t index, glm::vec2 entrySize) {
    const int32_t column = index % Columns;
    const int32_t row = index / Columns;
    const float pitchX = entrySize.x + Gap;
    const float x = (static_cast<float>(column) - 0.5f * static_cast<float>(Columns - 1)) * pitchX;
    return {x, -static_cast<float>(row) * (entrySize.y + Gap)};
}

void Win_BallsInfoWindow::OnInit(void* userData) {
    UIFormLogicBindBehaviour<Win_BallsInfoWindowBind>::OnInit(userData);
    // The template is only copied, never shown itself.
    if (m_Bind && m_Bind->BallObj) m_Bind->BallObj->SetActive(false);
}

void Win_BallsInfoWindow::OnOpen(void* userData) {
    UIFormLogicBindBehaviour<Win_BallsInfoWindowBind>::OnOpen(userData);
    GameFrame::EntityComponent* entities = Lauch::Entity();
    Compound::DataWorld* world = Lauch::World();
    if (!m_Bind || !m_Bind->BallObj || !m_Bind->Content || !entities || !world || !world->WorldInfo) return;
    const auto* templateRect = m_Bind->BallObj->GetComponent<host::ui::RectTransform>();
    // Without a RectTransform on the template the size is zero, and the slots are then only Gap
    // apart.
    const glm::vec2 size = templateRect ? templateRect->sizeDelta() : glm::vec2(0.0f);
    for (int32_t id = 1; id <= Tuning().ItemMaxLevel; ++id) {
        UIBallInfoData* data = UIBallInfoData::Create(id, world->WorldInfo->GetItemCount(id));
        UIBallInfoEntity* entry = entities->ShowEntity<UIBallInfoEntity>("UIBallInfoEntity", m_Bind->BallObj,
                                                                         data, m_Bind->Content);
        // With no entry to carry it, the data goes back to the pool here. Positions come from the
        // id, so a failed level leaves its slot empty and the later ones stay in place.
        if (!entry) {
            GameFrame::ReferencePool::Release(data);
            continue;
        }
        if (auto* rect = entry->gameObject()->GetComponent<host::ui::RectTransform>())
            rect->SetAnchoredPosition(EntryPosition(id - 1, size));
    }
}

void Win_BallsInfoWindow::OnClose() {
    UIFormLogicBindBehaviour<Win_BallsInfoWindowBind>::OnClose();
    if (GameFrame::EntityComponent* entities = Lauch::Entity()) entities->HideGroupEntity<UIBallInfoEntity>();
}
