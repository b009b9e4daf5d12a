// Overlay: ImGui context, backends, pointer from host::Input.
#include "host/render/Overlay.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "host/core/Screen.h"
#include "host/core/Time.h"
#include "host/input/Input.h"
#include "host/render/GL.h"
#include "host/window/Window.h"

namespace host {

namespace {
// ImGui's WantCaptureMouse as of the last Render, kept outside the class so the static
// capturesPointer can answer without an Overlay. Code that asks before this frame's Render gets
// the previous frame's answer.
bool g_capturing = false;
}

Overlay::Overlay(Window& window) : m_window(window) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini next to the player's saves
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForOpenGL(window.sdl(), window.glContext());
    ImGui_ImplOpenGL3_Init("#version 330 core");
}

Overlay::~Overlay() {
    // The reverse of the constructor's order: both backends keep their state in the ImGui context,
    // so it has to go last.
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    // Otherwise a true left by the last frame would keep claiming the pointer after the overlay is
    // gone.
    g_capturing = false;
}

bool Overlay::capturesPointer() {
    return g_capturing;
}

void Overlay::ProcessEvent(const SDL_Event& e) {
    // Pointer events are read from Input instead (see the header).
    switch (e.type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
            return;
        default:
            ImGui_ImplSDL2_ProcessEvent(&e);
    }
}

void Overlay::BeginFrame(float dt) {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // The values below are set after the SDL backend's NewFrame, which writes the time step and
    // may write the mouse too, and before ImGui::NewFrame, which consumes them. Moved to either
    // side, they would be overwritten or arrive a frame late.
    ImGuiIO& io = ImGui::GetIO();
    // A zero dt keeps the step the SDL backend measured, because ImGui asserts that DeltaTime is
    // positive.
    if (dt > 0.0f) io.DeltaTime = dt;
    // With inputScale 2, Input's (100, 50) becomes (200, 100) in the game view before it is mapped
    // to the window.
    glm::vec2 p = m_window.GameViewToWindow(Input::mousePosition() * inputScale);
    io.MousePos = ImVec2(p.x, p.y);
    for (int b = 0; b < 3; ++b) io.MouseDown[b] = Input::GetMouseButton(b);
    glm::vec2 wheel = Input::mouseScrollDelta();
    io.MouseWheel = wheel.y;
    io.MouseWheelH = wheel.x;
    ImGui::NewFrame();
    m_open = true;
    if (showStats) {
        ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_FirstUseEver);
        ImGui::Begin("Stats", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
        ImGui::Text("%.1f fps  %.2f ms", static_cast<double>(io.Framerate),
                    io.Framerate > 0 ? 1000.0 / static_cast<double>(io.Framerate) : 0.0);
        ImGui::Text("game view %d x %d", Screen::width(), Screen::height());
        ImGui::Text("frame %lld  time %.1f s", static_cast<long long>(Time::FrameCount()), Time::GameTime());
        if (statsLines) statsLines();
        ImGui::End();
    }
}

void Overlay::Render() {
    if (!m_open) return;
    m_open = false;
    ImGui::Render();
    g_capturing = ImGui::GetIO().WantCaptureMouse;
    glm::ivec2 d = m_window.drawableSize();
    glViewport(0, 0, d.x, d.y);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace host
