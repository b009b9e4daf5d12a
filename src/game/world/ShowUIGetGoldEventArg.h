// ShowUIGetGoldEventArg: gold was earned at a point of the world.
//
// Fired by a character when it pays gold (a strike on a gold brick, a piece
// of material landing on the building), so that the screen can show the
// amount flying up from that point. Gold is what was added to the world's
// gold, buffs included. Pooled and only valid during dispatch.
#pragma once

#include <glm/vec3.hpp>

#include "framework/core/EventPool.h"

class ShowUIGetGoldEventArg final : public GameFrame::EventArgs<ShowUIGetGoldEventArg> {
public:
    glm::vec3 Position{0.0f};
    double Gold = 0.0;

    static ShowUIGetGoldEventArg* Create(const glm::vec3& position, double gold) {
        ShowUIGetGoldEventArg* e = Acquire();
        e->Position = position;
        e->Gold = gold;
        return e;
    }
    void Clear() override {
        Position = glm::vec3(0.0f);
        Gold = 0.0;
    }
};
