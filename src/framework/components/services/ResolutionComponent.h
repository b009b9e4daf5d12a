// ResolutionComponent: lowers the render resolution on a device that is too slow.
//
// Samples the frame rate every 0.5 s of real time into a ring of eight.
// While the check is armed (isStartCheck), once more than 10 s of frame time
// have passed and the eight samples average below 22 frames a second, it
// reduces the resolution once: to a width of 720 pixels and the height that
// keeps the aspect, full screen, when the screen is wider than 720 pixels.
// The switch goes through a handler the application may replace (the
// default sets host::Screen). Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "framework/components/GameFrameComponent.h"

namespace host {
class FieldTable;
}

namespace GameFrame {

class ResolutionComponent : public GameFrameComponent {
public:
    float f_UpdateInterval = 0.5f;
    double f_LastInterval = 0;
    int32_t i_Frames = 0;
    float f_Fps = 0;
    std::array<float, 8> fpsArray{};
    int32_t fpsIndex = 0;
    float standardFPS = 22.0f;
    bool isStartCheck = false;
    float currentTime = 0;

    // The last sample.
    float FPS() const { return f_Fps; }
    void CheckResolutionRatio();

    using ResolutionHandler = std::function<void(int32_t width, int32_t height, bool fullScreen)>;
    // nullptr puts the default back.
    static void SetResolutionHandler(ResolutionHandler handler);

    static const host::FieldTable& Fields();

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace GameFrame
