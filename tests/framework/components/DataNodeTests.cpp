/*
 * Checks the tree of named data nodes and the records hung on it. A path is split into nodes under
 * one root, a record attaches itself to a node, and its saved value takes the node's full name as
 * storage key. So the tree decides both who releases a record and where its value is stored. The
 * tests share a counter of cleared records, which shows when a replacement or a removed node let
 * go of its record.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "framework/FrameworkFixture.h"
#include "framework/components/BindableSave.h"
#include "framework/components/DataNodeComponent.h"
#include "framework/components/DataNodeVariable.h"
#include "framework/core/GameFrameException.h"

using namespace GameFrame;

namespace nodetest {
int g_cleared = 0;
class BrickRecord final : public DataNodeVariable {
public:
    BindableIntSave* Hp = nullptr;
    // The record must be attached before Hp is made, because the save key comes from its node:
    // Brick3 under World1 gives "<Root>.World1.Brick3.Hp".
    static BrickRecord* Create(const std::string& name, DataNode* parent) {
        auto* r = DataNodeVariable::Create<BrickRecord>(name, parent);
        r->Hp = BindableIntSave::Create(r->SelfDataNode()->FullName() + ".Hp", 3);
        return r;
    }
    std::string ToDataString() const override { return Text::Format("{0}/3", Hp ? Hp->Value() : 0); }
    // Hp is a pooled reference owned by this record, so it goes back here and is nulled. The check
    // covers a record cleared before Hp was set.
    void Clear() override {
        DataNodeVariable::Clear();
        if (Hp) ReferencePool::Release(Hp);
        Hp = nullptr;
        ++g_cleared;
    }
};
}  // namespace nodetest
using nodetest::BrickRecord;

namespace {
class DataNodeTest : public frameworktest::FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        nodes = Add<DataNodeComponent>("DataNode");
        // The counter is global and would otherwise carry over from an earlier test.
        nodetest::g_cleared = 0;
    }
    DataNodeComponent* nodes = nullptr;
};
}  // namespace

TEST_F(DataNodeTest, FullNamesStartAtTheRootAndPathsSplitAtEverySeparator) {
    EXPECT_EQ(nodes->Root()->FullName(), "<Root>");
    EXPECT_EQ(nodes->GetOrAddNode("Buff_Boost")->FullName(), "<Root>.Buff_Boost");
    DataNode* c = nodes->GetOrAddNode("A.B/C");
    EXPECT_EQ(c->FullName(), "<Root>.A.B.C");
    // Mixed separators reach the same node, and the empty piece between the two dots is skipped.
    EXPECT_EQ(nodes->GetNode("A\\B..C"), c);
    EXPECT_EQ(nodes->GetNode("A")->GetChild("B")->GetChild("C"), c);
    DataNode* world = nodes->GetOrAddNode("World1");
    EXPECT_EQ(nodes->GetOrAddNode("Brick3", world)->FullName(), "<Root>.World1.Brick3");
    EXPECT_EQ(nodes->GetNode("Missing/Node"), nullptr);
    nodes->RemoveNode("A/B");
    EXPECT_EQ(nodes->GetNode("A/B"), nullptr);
    EXPECT_NE(nodes->GetNode("A"), nullptr);
}

TEST_F(DataNodeTest, ANodeNameWithASeparatorOrNothingIsRefused) {
    for (const char* bad : {"a.b", "a/b", "a\\b", ""}) {
        SCOPED_TRACE(bad);
        try {
            nodes->Root()->GetOrAddChild(bad);
            ADD_FAILURE() << "accepted";
        } catch (const GameFrameException& e) {
            EXPECT_STREQ(e.what(), "Name of data node is invalid.");
        }
    }
}

TEST_F(DataNodeTest, RecordsLiveAtTheirOwnNodeAndSaveUnderItsPath) {
    DataNode* world = nodes->GetOrAddNode("World1");
    BrickRecord* brick = BrickRecord::Create("Brick3", world);
    EXPECT_EQ(nodes->GetData<BrickRecord>("World1/Brick3"), brick);
    EXPECT_EQ(brick->Key(), "Brick3");
    EXPECT_EQ(brick->SelfDataNode()->FullName(), "<Root>.World1.Brick3");
    brick->Hp->SetValue(2);
    EXPECT_EQ(store->GetInt("<Root>.World1.Brick3.Hp"), 2);
    EXPECT_EQ(brick->ToString(), "2/3");
    EXPECT_EQ(world->GetChild("Brick3")->ToDataString(), "2/3");

    // A new record at the same node releases the old one; removing the node releases the new one.
    BrickRecord* again = BrickRecord::Create("Brick3", world);
    EXPECT_EQ(nodetest::g_cleared, 1);
    // The stored 2 wins over the 3 passed to Create, so the value outlives the record that wrote
    // it.
    EXPECT_EQ(again->Hp->Value(), 2);
    nodes->RemoveNode("World1");
    EXPECT_EQ(nodetest::g_cleared, 2);
    EXPECT_EQ(nodes->GetNode("World1"), nullptr);
}
