// ShowFlyGoodEffectEventArg: the creators.
#include "game/ui/ShowFlyGoodEffectEventArg.h"

#include "host/core/Screen.h"

// Fills pooled flight events from three sets of arguments. The two shorter overloads add the
// default count, and the last one a start point too, then hand over to the four-argument one,
// which acquires the event and writes its fields.
ShowFlyGoodEffectEventArg* ShowFlyGoodEffectEventArg::Create(::GoodType goodType, glm::vec2 startScreenPoint,
                                                             glm::vec2 endScreenPoint, int32_t count) {
    ShowFlyGoodEffectEventArg* e = Acquire();
    e->GoodType = goodType;
    e->StartScreenPoint = startScreenPoint;
    e->EndScreenPoint = endScreenPoint;
    e->Count = count;
    return e;
}

ShowFlyGoodEffectEventArg* ShowFlyGoodEffectEventArg::Create(::GoodType goodType, glm::vec2 startScreenPoint,
                                                             glm::vec2 endScreenPoint) {
    return Create(goodType, startScreenPoint, endScreenPoint, DefaultCount);
}

ShowFlyGoodEffectEventArg* ShowFlyGoodEffectEventArg::Create(::GoodType goodType, glm::vec2 endScreenPoint) {
    // Integer halves, as the screen's size is counted in whole pixels.
    const glm::vec2 centre(static_cast<float>(host::Screen::width() / 2),
                           static_cast<float>(host::Screen::height() / 2));
    // On a 1081 x 1920 screen the flight starts at (540, 960): the halving drops the odd pixel
    // before the cast.
    return Create(goodType, centre, endScreenPoint, DefaultCount);
}

// Count goes back to 0 rather than DefaultCount, so a cleared event asks for no icons.
void ShowFlyGoodEffectEventArg::Clear() {
    GoodType = ::GoodType::None;
    StartScreenPoint = glm::vec2(0.0f);
    EndScreenPoint = glm::vec2(0.0f);
    Count = 0;
}
