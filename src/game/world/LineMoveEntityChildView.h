// LineMoveEntityChildView: walks its Root in a straight line, one step a call.
//
// SetDestination, called every frame while moving: when Root is within 0.01
// of endPos (or within `distance` when that is above 0) the arrival action
// runs and nothing moves, the speed included. Otherwise the speed becomes
// `speed`, Root turns toward endPos's horizontal direction (spherical
// interpolation by 5 x the frame time, only while the horizontal offset per
// second of frame time is above 0.01), and moves toward endPos by
// speed x frame time, never past it: a step longer than the way left lands
// exactly on endPos (the arrival action then runs on the next call). With a
// stop distance above 0 a step never goes inside that circle round endPos:
// it ends on the circle, so a coarse frame stops where fine ones would.
// Time a walker could not use (the rest of a step that reached its end, and
// the call that arrived) is spent on the first step of its next leg, when
// that comes in the next frame: a walk of several legs takes as long in long
// frames as in short ones, instead of losing up to two frames at every leg.
// The walker's owner adds to it with Credit the time it stood still only
// because its next leg was decided after this frame's step (a brick chosen
// in the logic that follows the movement, a ride up the shaft that ended
// inside the frame); StopWalk keeps it, as it lasts one frame anyway.
// The frame time is the game's scaled frame time. Pooled (a child view);
// Root must outlive the view. Main thread only.
#pragma once

#include <cstdint>

#include "framework/components/entity/EntityChildView.h"
#include "game/world/IMoveInterface.h"

class LineMoveEntityChildView : public GameFrame::EntityChildView, public IMoveInterface {
public:
    // The speed of the last step; 0 after StopWalk.
    float m_speed = 0.0f;

    float Speed() override { return m_speed; }
    void Teleport(const glm::vec3& endPos) override;
    void SetDestination(const glm::vec3& endPos, float speed, const std::function<void()>& arriveAction,
                        float distance) override;
    void StopWalk() override { m_speed = 0.0f; }
    // Adds seconds of this frame to what the first step of the next frame
    // walks on top of its own frame time (at most half a second in all).
    void Credit(float seconds);

    // The step with an explicit frame time (SetDestination passes the game's).
    void Step(const glm::vec3& endPos, float speed, const std::function<void()>& arriveAction, float distance,
              float deltaTime);

    void Clear() override;

private:
    // Seconds left unused in frame m_spareFrame (-1: none).
    float m_spare = 0.0f;
    int64_t m_spareFrame = -1;
    bool m_spareArrived = false;  // the spare is an arrival's frame, not a step's rest
    void Spare(float seconds);
    float TakeSpare();
};
