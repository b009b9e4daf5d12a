// WindowInfo: the window settings on each form layout.
//
// windowType picks the UI group (and so the canvas layer); mBlockCtrl shows
// the group's dimming background ("bg") directly below the form and blocks
// clicks beneath it; openAnimType / closeAnimType and animTime (seconds, on
// unscaled time) say how the form opens and closes; PoisitionMoveList names
// nodes of the form that the Position animation moves from their initial
// local position plus OfficePos back to it (and out again on close).
// Content, on the layout's root object:
//   {"type": "GameFrame.WindowInfo", "mBlockCtrl": true, "windowType": "Modal",
//    "openAnimType": "Scale", "closeAnimType": "Scale", "animTime": 0.3,
//    "PoisitionMoveList": [{"MoveNode": "Panel/Top", "OfficePos": [0, 200, 0]}]}
// MoveNode is a path below the form's root. Owned by its GameObject.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "framework/core/Enum.h"
#include "host/core/Component.h"

namespace host {
class FieldTable;
}

namespace GameFrame {

// Also the names of the UI groups, in drawing order.
enum class WindowType : int32_t { Normal = 0, Modal = 1, Coins = 2, ModalUpCoins = 3, Tips = 4, System = 5 };
GAMEFRAME_ENUM_NAMES(WindowType, Normal, Modal, Coins, ModalUpCoins, Tips, System)

enum class OpenAnimType : int32_t {
    None = 0,
    Position = 1,
    Scale = 2,
    Alpha = 3,
    ScaleAndAlpha = 4,
    Custom = 5,
    FromTop = 6,
    FromBottom = 7,
    FromLeft = 8,
    FromRight = 9,
};
GAMEFRAME_ENUM_NAMES(OpenAnimType, None, Position, Scale, Alpha, ScaleAndAlpha, Custom, FromTop, FromBottom,
                     FromLeft, FromRight)

struct CustomMovePosInfo {
    std::string MoveNode;  // path below the form's root
    glm::vec3 OfficePos{0.0f};
};

class WindowInfo : public host::Component {
public:
    bool mBlockCtrl = false;
    WindowType windowType = WindowType::Normal;
    OpenAnimType openAnimType = OpenAnimType::None;
    OpenAnimType closeAnimType = OpenAnimType::None;
    float animTime = 0.3f;
    std::vector<CustomMovePosInfo> PoisitionMoveList;

    static const host::FieldTable& Fields();
};

}  // namespace GameFrame
