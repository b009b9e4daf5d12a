// OverlayUtility: the ImGui frame check.
#include "framework/components/OverlayUtility.h"

#include <imgui.h>
#include <imgui_internal.h>

namespace GameFrame {

bool OverlayFrameOpen() {
    ImGuiContext* context = ImGui::GetCurrentContext();
    return context && context->WithinFrameScope;
}

}  // namespace GameFrame
