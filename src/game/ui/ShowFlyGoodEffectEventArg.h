// ShowFlyGoodEffectEventArg: a handful of good icons should fly across the screen.
//
// Fired when the player is paid a good in a screen (the offline earnings);
// the effect screen draws Count icons of GoodType flying from
// StartScreenPoint to EndScreenPoint (screen pixels, bottom-left origin).
// Three creators: all four values; without a count (10 icons); from the
// screen centre (whole pixels) with 10 icons. Pooled; valid during dispatch.
#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

#include "framework/core/EventPool.h"
#include "game/data/Goods.h"

class ShowFlyGoodEffectEventArg final : public GameFrame::EventArgs<ShowFlyGoodEffectEventArg> {
public:
    static constexpr int32_t DefaultCount = 10;

    ::GoodType GoodType = ::GoodType::None;
    glm::vec2 StartScreenPoint{0.0f};
    glm::vec2 EndScreenPoint{0.0f};
    int32_t Count = 0;

    static ShowFlyGoodEffectEventArg* Create(::GoodType goodType, glm::vec2 startScreenPoint,
                                             glm::vec2 endScreenPoint, int32_t count);
    static ShowFlyGoodEffectEventArg* Create(::GoodType goodType, glm::vec2 startScreenPoint,
                                             glm::vec2 endScreenPoint);
    // Starts at the centre of the screen: (width / 2, height / 2) in whole pixels.
    static ShowFlyGoodEffectEventArg* Create(::GoodType goodType, glm::vec2 endScreenPoint);

    void Clear() override;
};
