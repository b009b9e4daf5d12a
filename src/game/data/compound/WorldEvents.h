// WorldEvents: the records the merge world fires on the event bus.
//
// Items: ShowCreateBallEventArg (an item was added) and
// ShowCompoundBallEventArg (three items became one), sent by the WorldInfo.
// Buildings: ShowBuildProgressEventArg and ShowBuildSuccessEventArg, sent by
// the BuildInfo. The pit: ShowDestroyBrickEventArg (a new layer was laid),
// sent by the WorldInfo. Records are pooled and only valid during dispatch.
#pragma once

#include <cstdint>

#include "framework/core/EventPool.h"

namespace Compound {

class ShowCreateBallEventArg final : public GameFrame::EventArgs<ShowCreateBallEventArg> {
public:
    int32_t ItemID = 0;
    int32_t WorldID = 0;

    static ShowCreateBallEventArg* Create(int32_t itemID, int32_t worldID) {
        ShowCreateBallEventArg* e = Acquire();
        e->ItemID = itemID;
        e->WorldID = worldID;
        return e;
    }
    void Clear() override {
        ItemID = 0;
        WorldID = 0;
    }
};

class ShowCompoundBallEventArg final : public GameFrame::EventArgs<ShowCompoundBallEventArg> {
public:
    int32_t BeCompoundID = 0;
    int32_t CompoundID = 0;
    int32_t WorldID = 0;

    static ShowCompoundBallEventArg* Create(int32_t beCompoundID, int32_t compoundID, int32_t worldID) {
        ShowCompoundBallEventArg* e = Acquire();
        e->BeCompoundID = beCompoundID;
        e->CompoundID = compoundID;
        e->WorldID = worldID;
        return e;
    }
};

}  // namespace Compound

class ShowBuildProgressEventArg final : public GameFrame::EventArgs<ShowBuildProgressEventArg> {
public:
    int32_t BuildID = 0;
    // Units just delivered; 0 when the building was completed at once.
    int32_t Count = 0;

    static ShowBuildProgressEventArg* Create(int32_t buildID, int32_t count) {
        ShowBuildProgressEventArg* e = Acquire();
        e->BuildID = buildID;
        e->Count = count;
        return e;
    }
};

class ShowBuildSuccessEventArg final : public GameFrame::EventArgs<ShowBuildSuccessEventArg> {
public:
    int32_t BuildID = 0;

    static ShowBuildSuccessEventArg* Create(int32_t buildID) {
        ShowBuildSuccessEventArg* e = Acquire();
        e->BuildID = buildID;
        return e;
    }
};

class ShowDestroyBrickEventArg final : public GameFrame::EventArgs<ShowDestroyBrickEventArg> {
public:
    static ShowDestroyBrickEventArg* Create() { return Acquire(); }
};
