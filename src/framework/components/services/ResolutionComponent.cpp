// ResolutionComponent: sampling and the one-time reduction.
#include "framework/components/services/ResolutionComponent.h"

#include <cmath>

#include "framework/components/RegisterComponent.h"
#include "framework/core/GameFrameLog.h"
#include "framework/core/Type.h"
#include "host/assets/ComponentRegistry.h"
#include "host/core/Screen.h"
#include "host/core/Time.h"

namespace GameFrame {

// Measures the frame rate all the time, but acts on it only while the check is armed. Update fills
// the ring of samples, then tests their average, and CheckResolutionRatio disarms the check and
// picks the new size. The size goes to one handler shared by all instances, or to the screen when
// none is set.
const host::FieldTable& ResolutionComponent::Fields() {
    static const host::FieldTable table{
        host::Field("isStartCheck", &ResolutionComponent::isStartCheck),
    };
    return table;
}
GAMEFRAME_REGISTER_COMPONENT(ResolutionComponent, "GameFrame.ResolutionComponent", GameFrameComponent);

namespace {
ResolutionComponent::ResolutionHandler& Handler() {
    static ResolutionComponent::ResolutionHandler handler;
    return handler;
}
}  // namespace

void ResolutionComponent::SetResolutionHandler(ResolutionHandler handler) {
    Handler() = std::move(handler);
}

void ResolutionComponent::Awake() {
    GameFrameComponent::Awake();
    Log::Info("now ResolutionRatio width:{0} height:{1}", host::Screen::width(), host::Screen::height());
    f_LastInterval = host::Time::RealtimeSinceStartup();
}

void ResolutionComponent::Update() {
    ++i_Frames;
    const double now = host::Time::RealtimeSinceStartup();
    if (now > f_LastInterval + f_UpdateInterval) {
        // Divides by the time really passed, not the nominal interval: 13 frames in 0.52 s give
        // 25.
        f_Fps = static_cast<float>(i_Frames / (now - f_LastInterval));
        i_Frames = 0;
        f_LastInterval = now;
        fpsArray[static_cast<size_t>(fpsIndex)] = f_Fps;
        fpsIndex = (fpsIndex + 1) % static_cast<int32_t>(fpsArray.size());
    }
    if (!isStartCheck) return;
    currentTime += host::Time::UnscaledDeltaTime();
    // The wait also gives the ring time to replace its initial zeros, which would pull the average
    // down; eight samples take a little over 4 s at usual frame rates.
    if (currentTime <= 10.0f) return;
    float sum = 0;
    for (float f : fpsArray) sum += f;
    // A sum of 168 averages 21 and triggers the reduction; 176 averages exactly 22 and does not.
    // The check then stays armed and is tested again every frame.
    if (sum / static_cast<float>(fpsArray.size()) < standardFPS) CheckResolutionRatio();
}

void ResolutionComponent::CheckResolutionRatio() {
    isStartCheck = false;
    // The host runs no physics, so there is no fixed step to lengthen here.
    const int32_t w = host::Screen::width();
    const int32_t h = host::Screen::height();
    // A width of 0 would make the scale 0 and the height division below invalid.
    if (w <= 0) return;
    const float s = static_cast<float>(w) / 720.0f;
    // For 1080 x 1920 the scale is 1.5, giving 720 x 1280.
    const int32_t newHeight = static_cast<int32_t>(std::floor(static_cast<float>(h) / s));
    if (w > 720 && newHeight < h) {
        Log::Info("reduce ResolutionRatio width:{0} height:{1}", 720, newHeight);
        if (auto& handler = Handler())
            handler(720, newHeight, true);
        else
            host::Screen::SetSize(720, newHeight);
    }
}

}  // namespace GameFrame
