// BuildBind: the binding of one building plot of a world.
//
// On the plot object (ten per world, anywhere under the world's root). ID is
// the plot's building id (its state is the world's "BuildIndex_{ID}").
// Children: Building (the under-construction look; its first mesh renderer
// is the one that dissolves with progress), Builded (the finished look),
// BuildUI (the progress display) with an optional BuildUI/Progress filled
// image, BuildCharacterPos (centre of the waiting circle and the point
// characters face) and Obstacle (the nav obstacle that visitors walk
// around). Segments and Radius shape the waiting circle. Owned by its
// GameObject. Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/components/ui/UIBindView.h"

namespace host {
class FieldTable;
class NavObstacle;
class Transform;
namespace ui {
class Image;
}
}  // namespace host

class BuildBind final : public GameFrame::UIBindView {
public:
    int32_t ID = 0;
    host::GameObject* Building = nullptr;
    host::GameObject* Builded = nullptr;
    host::GameObject* BuildUI = nullptr;
    host::ui::Image* Progress = nullptr;  // optional
    host::Transform* BuildCharacterPos = nullptr;
    host::NavObstacle* Obstacle = nullptr;
    int32_t Segments = 20;
    float Radius = 10.0f;

    static const host::FieldTable& Fields();

protected:
    void BindWidgets() override;
};
