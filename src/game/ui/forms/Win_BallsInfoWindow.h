// Win_BallsInfoWindow: the list of the ten character levels.
//
// Opened from the main window's "Balls" button. On open one list entry
// (UIBallInfoEntity, asset "UIBallInfoEntity") is shown under Content from
// the template BallObj for each level 1..ItemMaxLevel, with the items owned
// of that level ("Item_{n}" of the current world), so the list always has
// every level in order, owned or not; the entries are laid out in two
// columns from the top of Content. On close every entry of the list's
// entity group is hidden. Layout: assets/UI/Win_BallsInfoWindow.json.
// Main thread only.
#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

#include "framework/components/ui/UIFormBindBehaviour.h"

// The binding of Win_BallsInfoWindow.json.
class Win_BallsInfoWindowBind final : public GameFrame::UIBindView {
public:
    host::GameObject* BallObj = nullptr;
    host::GameObject* Content = nullptr;

protected:
    void BindWidgets() override;
};

class Win_BallsInfoWindow final : public GameFrame::UIFormLogicBindBehaviour<Win_BallsInfoWindowBind> {
public:
    static constexpr int32_t Columns = 2;
    static constexpr float Gap = 16.0f;

    // Where entry index (0-based) of a list of entries of that size sits: the
    // anchored position of an entry pinned at its top centre to Content's top centre.
    static glm::vec2 EntryPosition(int32_t index, glm::vec2 entrySize);

    void OnInit(void* userData) override;
    void OnOpen(void* userData) override;
    void OnClose() override;
};
