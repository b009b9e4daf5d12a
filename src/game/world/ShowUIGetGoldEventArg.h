// ShowUIGetGoldEventArg: gold was earned at a point of the world.
//
// Fired by a character when it pays gold (a strike on a gold brick, a piece
// of material landing on the building), so that the world canvas can show the
// amount rising from that point. ScreenPoint is the world position the gold
// comes from (the name is the one every caller knows); Gold is what was added
// to the world's gold, buffs included. Pooled and only valid during dispatch.
#pragma once

#include <glm/vec3.hpp>

#include "framework/core/EventPool.h"

class ShowUIGetGoldEventArg final : public GameFrame::EventArgs<ShowUIGetGoldEventArg> {
public:
    glm::vec3 ScreenPoint{0.0f};
    double Gold = 0.0;

    static ShowUIGetGoldEventArg* Create(const glm::vec3& screenPoint, double gold) {
        ShowUIGetGoldEventArg* e = Acquire();
        e->ScreenPoint = screenPoint;
        e->Gold = gold;
        return e;
    }
    void Clear() override {
        ScreenPoint = glm::vec3(0.0f);
        Gold = 0.0;
    }
};
