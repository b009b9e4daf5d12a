// TransitionData: the pooled record.
#include "game/ui/TransitionData.h"

#include "framework/core/Type.h"

// Hands out pooled records that carry a transition's three callables, moved in by Create and
// dropped by Clear.
GAMEFRAME_REGISTER_TYPE(TransitionData, "TransitionData");

TransitionData* TransitionData::Create(std::function<void()> action1, std::function<void()> action2,
                                       std::function<host::Routine()> waitIenumerator) {
    TransitionData* d = GameFrame::ReferencePool::Acquire<TransitionData>();
    d->action1 = std::move(action1);
    d->action2 = std::move(action2);
    d->waitIenumerator = std::move(waitIenumerator);
    return d;
}

// Emptying the callables also destroys what they captured, so a pooled record keeps nothing alive.
void TransitionData::Clear() {
    action1 = nullptr;
    action2 = nullptr;
    waitIenumerator = nullptr;
}
