/*
 * Exercises the static ReferencePool: records are acquired, cleared on release, queued and handed
 * out again, with counters kept for each type. The tests compare pointers to see which record
 * comes back, and read the counters through InfoOf. Pools and the strict check setting outlive a
 * single test, so the fixture resets both.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "framework/core/GameFrameException.h"
#include "framework/core/ReferencePool.h"

using namespace GameFrame;

namespace pooltest {
struct Note : IReference {
    std::string text;
    // Counts the Clear calls and is not reset by Clear itself, so a test can tell that a release
    // cleared the record exactly once.
    int clears = 0;
    void Clear() override {
        text.clear();
        ++clears;
    }
};
// Lists IReference as its base but cannot be constructed, because F has no body.
struct Abstract : IReference {
    virtual void F() = 0;
};
// Can be constructed but is no IReference, the opposite case to Abstract.
struct Plain {};
}  // namespace pooltest

GAMEFRAME_REGISTER_TYPE(pooltest::Note, "PoolTest.Note", IReference);
GAMEFRAME_REGISTER_TYPE(pooltest::Abstract, "PoolTest.Abstract", IReference);
GAMEFRAME_REGISTER_TYPE(pooltest::Plain, "PoolTest.Plain");

namespace {
class ReferencePoolTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Switched off again here so that a test that enables it does not change the rules for the
        // next one.
        ReferencePool::SetEnableStrictCheck(false);
        ReferencePool::ClearAll();
    }
    static ReferencePoolInfo InfoOf(const Type* t) {
        for (auto& i : ReferencePool::GetAllReferencePoolInfos())
            if (i.ReferenceType == t) return i;
        // A type without a pool gives a value-initialised record, so its counts read as zero
        // instead of raising an error.
        return {};
    }
    static std::string MessageOf(const std::function<void()>& f) {
        try {
            f();
        } catch (const GameFrameException& e) {
            return e.what();
        }
        // Stands in for a message when nothing was thrown, so a missing exception shows up as a
        // plain text mismatch.
        return "(no exception)";
    }
};
}  // namespace

TEST_F(ReferencePoolTest, ReleasedRecordsAreClearedAndHandedOutAgainFirstInFirstOut) {
    auto* a = ReferencePool::Acquire<pooltest::Note>();
    auto* b = ReferencePool::Acquire<pooltest::Note>();
    a->text = "a";
    ReferencePool::Release(a);
    ReferencePool::Release(b);
    // Reading a after its release works because the pool keeps the record alive in its queue.
    EXPECT_EQ(a->clears, 1);
    EXPECT_TRUE(a->text.empty());
    EXPECT_EQ(ReferencePool::Acquire<pooltest::Note>(), a);
    EXPECT_EQ(ReferencePool::Acquire<pooltest::Note>(), b);
    ReferencePoolInfo info = InfoOf(Type::Of<pooltest::Note>());
    // Four acquires less two releases leave 2 in use, and both queued records have been handed out
    // again, so none is unused.
    EXPECT_EQ(info.UsingReferenceCount, 2);
    EXPECT_EQ(info.AcquireReferenceCount, 4);
    EXPECT_EQ(info.ReleaseReferenceCount, 2);
    EXPECT_EQ(info.UnusedReferenceCount, 0);
    ReferencePool::Release(a);
    ReferencePool::Release(b);
    ReferencePool::Add<pooltest::Note>(3);
    // The two releases and the three added records make 5 unused, and removing 4 leaves 1.
    ReferencePool::Remove<pooltest::Note>(4);
    info = InfoOf(Type::Of<pooltest::Note>());
    EXPECT_EQ(info.AddReferenceCount, 3);
    EXPECT_EQ(info.RemoveReferenceCount, 4);
    EXPECT_EQ(info.UnusedReferenceCount, 1);
    // Acquire by type reaches the same collection.
    IReference* byType = ReferencePool::Acquire(Type::Find("PoolTest.Note"));
    EXPECT_NE(dynamic_cast<pooltest::Note*>(byType), nullptr);
    ReferencePool::Release(byType);
}

TEST_F(ReferencePoolTest, StrictCheckRefusesASecondRelease) {
    ReferencePool::SetEnableStrictCheck(true);
    auto* n = ReferencePool::Acquire<pooltest::Note>();
    ReferencePool::Release(n);
    // The refused release must not queue the record again, as the unused count of 1 further down
    // confirms.
    EXPECT_EQ(MessageOf([&] { ReferencePool::Release(n); }),
              "The reference has been released. name:PoolTest.Note");
    // Without the check a second release is ignored rather than queued twice.
    ReferencePool::SetEnableStrictCheck(false);
    ReferencePool::Release(n);
    EXPECT_EQ(InfoOf(Type::Of<pooltest::Note>()).UnusedReferenceCount, 1);
    auto* first = ReferencePool::Acquire<pooltest::Note>();
    auto* second = ReferencePool::Acquire<pooltest::Note>();
    // Had the record been queued twice, both calls would return the same pointer and two owners
    // would share one record.
    EXPECT_NE(first, second);
    ReferencePool::Release(first);
    ReferencePool::Release(second);
}

TEST_F(ReferencePoolTest, MisuseRaisesTheFixedMessages) {
    EXPECT_EQ(MessageOf([] { ReferencePool::Release(nullptr); }), "Reference is invalid.");
    EXPECT_EQ(MessageOf([] { ReferencePool::Acquire(nullptr); }), "Reference type is invalid.");
    // The abstract type and the one that is no IReference get the same message, so the text does
    // not tell the two causes apart.
    EXPECT_EQ(MessageOf([] { ReferencePool::Acquire(Type::Find("PoolTest.Abstract")); }),
              "Reference type is not a non-abstract class type.");
    EXPECT_EQ(MessageOf([] { ReferencePool::Acquire(Type::Find("PoolTest.Plain")); }),
              "Reference type is not a non-abstract class type.");
}
