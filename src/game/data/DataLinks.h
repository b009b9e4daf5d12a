// DataLinks: how the data modules reach the framework's services.
//
// Events go to the event bus for the next tick, data modules and the node
// tree are the core modules'. Everything is found through the core module
// list, so the data modules work the same in the running game (where the
// scene's components forward to these modules) and in tests that have no
// scene. Main thread only.
#pragma once

#include <cstdint>

#include "framework/core/DataManager.h"
#include "framework/core/DataNodeManager.h"
#include "framework/core/EventPool.h"
#include "framework/core/GameFrameEntry.h"

class DataLinks {
public:
    // Queues e on the event bus; it is dispatched at the next framework tick.
    static void Fire(void* sender, GameFrame::GameEventArgs* e);
    static GameFrame::IDataNodeManager& Nodes();
    static GameFrame::IDataManager& DataModules();
    // The data module of type T, or nullptr when the scene did not build one.
    // Asked for every frame by every character: the answer is kept until the
    // core restarts or a module is added or removed.
    template <class T>
    static T* Find() {
        struct Kept {
            GameFrame::IDataManager* manager = nullptr;
            uint32_t generation = 0;
            uint64_t revision = 0;
            T* found = nullptr;
        };
        static Kept kept;
        GameFrame::IDataManager& data = DataModules();
        const uint32_t generation = GameFrame::GameFrameEntry::Generation();
        if (kept.manager != &data || kept.generation != generation || kept.revision != data.Revision()) {
            kept.manager = &data;
            kept.generation = generation;
            kept.revision = data.Revision();
            kept.found = data.HasData<T>() ? data.GetData<T>() : nullptr;
        }
        return kept.found;
    }
    // The saved total play time in seconds; 0 before the base component started.
    static float PlayTime();
};
