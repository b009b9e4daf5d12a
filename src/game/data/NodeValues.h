// NodeValues: small records kept as the data of a data node.
//
// A saved value is not itself a node record; SavedNodeValue keeps one at a
// node so that it can be found by path and goes back to the reference pool
// with its node. TextNodeValue keeps a text (a buff's name at its node).
// The node owns the record, the record owns its saved value.
// Main thread only.
#pragma once

#include <string>

#include "framework/core/DataNode.h"
#include "framework/core/ReferencePool.h"
#include "framework/core/StringFormat.h"
#include "framework/core/Variable.h"

template <class S>
class SavedNodeValue final : public GameFrame::Variable {
public:
    S* Save = nullptr;

    // Keeps save as the data of node; the node releases it with itself.
    static SavedNodeValue* Keep(S* save, GameFrame::DataNode* node) {
        auto* record = GameFrame::ReferencePool::Acquire<SavedNodeValue>();
        record->Save = save;
        node->SetData(record);
        return record;
    }
    std::string ToString() const override {
        return Save ? GameFrame::Text::Format("{0}", Save->Value()) : std::string();
    }
    void Clear() override {
        if (Save) GameFrame::ReferencePool::Release(Save);
        Save = nullptr;
    }
};

class TextNodeValue final : public GameFrame::Variable {
public:
    std::string Value;

    static TextNodeValue* Keep(std::string value, GameFrame::DataNode* node) {
        auto* record = GameFrame::ReferencePool::Acquire<TextNodeValue>();
        record->Value = std::move(value);
        node->SetData(record);
        return record;
    }
    std::string ToString() const override { return Value; }
    void Clear() override { Value.clear(); }
};
