// OverlayDraw: the overlay's drawing calls on Dear ImGui.
#include "host/render/OverlayDraw.h"

#include <string>

#include <imgui.h>
#include <imgui_internal.h>

namespace host {

namespace {

// Packs to 8 bits per channel and clamps each to 0..1 first, so 0.5 becomes 128 and 1.7 becomes
// 255.
ImU32 Colour(glm::vec4 c) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}

}  // namespace

bool OverlayDraw::FrameOpen() {
    // The context is null when no overlay was created. WithinFrameScope comes from
    // imgui_internal.h and is true only from NewFrame until the frame is ended.
    ImGuiContext* context = ImGui::GetCurrentContext();
    return context && context->WithinFrameScope;
}

void OverlayDraw::BackgroundLine(glm::vec2 from, glm::vec2 to, glm::vec4 colour, float thickness) {
    if (!FrameOpen()) return;
    ImGui::GetBackgroundDrawList()->AddLine(ImVec2(from.x, from.y), ImVec2(to.x, to.y), Colour(colour),
                                            thickness);
}

void OverlayDraw::ForegroundText(glm::vec2 at, glm::vec2 box, float fontSize, glm::vec4 colour,
                                 std::string_view text, bool bold) {
    if (!FrameOpen()) return;
    ImDrawList* list = ImGui::GetForegroundDrawList();
    // The clip is given as two corners, not as position and size: at (10, 20) with box (100, 30)
    // it is (10, 20, 110, 50).
    const ImVec4 clip(at.x, at.y, at.x + box.x, at.y + box.y);
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    list->AddText(ImGui::GetFont(), fontSize, ImVec2(at.x, at.y), Colour(colour), begin, end, box.x, &clip);
    // Both passes wrap at the same width, so their lines break at the same places and the shifted
    // copy stays on top of the first.
    if (bold)
        list->AddText(ImGui::GetFont(), fontSize, ImVec2(at.x + 1, at.y), Colour(colour), begin, end, box.x,
                      &clip);
}

OverlayPanel::OverlayPanel(std::string_view name, glm::vec2 at, glm::vec2 size) {
    if (!OverlayDraw::FrameOpen()) return;
    ImGui::SetNextWindowPos(ImVec2(at.x, at.y));
    ImGui::SetNextWindowSize(ImVec2(size.x, size.y));
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                                   ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                                   ImGuiWindowFlags_NoBringToFrontOnFocus;
    const std::string title(name);
    // Kept apart from m_visible because ImGui wants an End for each Begin, even one that returned
    // false. The destructor therefore goes by m_begun, the drawing calls by m_visible.
    m_begun = true;
    m_visible = ImGui::Begin(title.c_str(), nullptr, flags);
}

OverlayPanel::~OverlayPanel() {
    if (m_begun) ImGui::End();
}

void OverlayPanel::Text(glm::vec2 at, std::string_view text) {
    if (!m_visible) return;
    ImGui::SetCursorPos(ImVec2(at.x, at.y));
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
}

bool OverlayPanel::Button(int id, glm::vec2 at, glm::vec2 size, std::string_view label) {
    if (!m_visible) return false;
    ImGui::SetCursorPos(ImVec2(at.x, at.y));
    // The id is hashed together with the label, so two buttons that both read "Go" stay distinct.
    // PopID must follow on each path to keep ImGui's id stack balanced.
    ImGui::PushID(id);
    // A string_view need not end in a null character, which ImGui::Button expects.
    const std::string text(label);
    const bool clicked = ImGui::Button(text.c_str(), ImVec2(size.x, size.y));
    ImGui::PopID();
    return clicked;
}

}  // namespace host
