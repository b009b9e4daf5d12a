// PlainNodeValue: an unsaved value kept as the data of a data node.
//
// For values that live for one run only and are found by node name (the
// interstitial pacing values, the first-start flag published for the
// analytics module). The node owns the record. Main thread only.
#pragma once

#include <string>

#include "framework/core/DataNode.h"
#include "framework/core/ReferencePool.h"
#include "framework/core/StringFormat.h"
#include "framework/core/Variable.h"

template <class T>
class PlainNodeValue final : public GameFrame::Variable {
public:
    T Value{};

    // Keeps a record holding value as the data of node (replacing what was there).
    static PlainNodeValue* Keep(T value, GameFrame::DataNode* node) {
        auto* record = GameFrame::ReferencePool::Acquire<PlainNodeValue>();
        record->Value = value;
        node->SetData(record);
        return record;
    }
    std::string ToString() const override { return GameFrame::Text::Format("{0}", Value); }
    void Clear() override { Value = T{}; }
};
