// The bars' plain object list: each object once, safe reads past either end, and copies that keep the
// target's own rule.

#include "bars/model/manager/uxBarComponents.h"

#include <gtest/gtest.h>

namespace barstest {
namespace {

TEST(BarObjectListTest, AddsEachObjectOnceAndNeverNull)
{
    classes::TObject a;
    classes::TObject b;
    bars::TuxObjectList list;
    list.AddUnique(&a);
    list.AddUnique(nullptr);
    list.AddUnique(&b);
    list.AddUnique(&a);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Items(0), &a);
    EXPECT_EQ(list.Items(1), &b);
    EXPECT_EQ(list.LastItem(), &b);
}

TEST(BarObjectListTest, ReadsOutsideTheListAnswerNull)
{
    classes::TObject a;
    bars::TuxObjectList list;
    EXPECT_EQ(list.LastItem(), nullptr) << "empty";
    list.AddUnique(&a);
    for (int index : {-1, 1, 1000}) {
        EXPECT_EQ(list.Items(index), nullptr) << index;
    }
}

TEST(BarObjectListTest, CopiesReplaceTheTargetAndKeepItsRule)
{
    classes::TObject a;
    classes::TObject b;
    classes::TObject stale;
    bars::TuxObjectList source;
    source.SetCapacity(16);
    source.Add(&a);
    source.Add(&b);
    source.Add(&a);  // added past AddUnique, as a plain list may

    rtl::TList plain;
    plain.Add(&stale);
    source.CopyTo(plain);
    ASSERT_EQ(plain.Count(), 3) << "a plain target takes every element";
    EXPECT_EQ(plain.Get(0), &a);
    EXPECT_EQ(plain.Get(2), &a);
    EXPECT_EQ(plain.Capacity(), 16);

    bars::TuxObjectList unique;
    unique.AddUnique(&stale);
    source.CopyTo(unique);
    ASSERT_EQ(unique.Count(), 2) << "an object list target takes each object once";
    EXPECT_EQ(unique.Items(0), &a);
    EXPECT_EQ(unique.Items(1), &b);
    EXPECT_EQ(unique.Capacity(), 16);
}

}  // namespace
}  // namespace barstest
