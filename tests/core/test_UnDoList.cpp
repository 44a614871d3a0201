// Undo list: the ring of snapshots and the undo/redo sequences.

#include "core/unt_UnDoList.h"
#include "tests/core/test_ChipSupport.h"

#include <QFileInfo>

namespace {

class UnDoTest : public WorkFolderTest {
 protected:
  // State k of the list: one ticket whose first red is k.
  static QString State(int k) {
    return TAChipFunc::NumberText(k) + QStringLiteral(" 20 21 22 23 24 + 01");
  }
  static void SetState(int k) { SetList({State(k)}); }
  static int CurrentState() {
    const QStringList l = ListTexts();
    return l.size() == 1 ? l.at(0).left(2).toInt() : -1;
  }
  // An operation: snapshot, then the list changes to state k.
  static bool Operation(TUnDoList &u, int k) {
    const bool r = u.SaveSnapshot();
    SetState(k);
    return r;
  }
};

TEST_F(UnDoTest, SwitchedOffDoesNothing) {
  TUnDoList u;
  u.Enabled = false;
  SetState(1);
  EXPECT_FALSE(u.SaveSnapshot());
  EXPECT_FALSE(u.Undo());
  EXPECT_FALSE(u.Redo());
  EXPECT_EQ(CurrentState(), 1);
  for (const QString &n : u.Names) EXPECT_FALSE(QFileInfo::exists(n));
}

TEST_F(UnDoTest, OneStepBackAndForth) {
  TUnDoList u;
  EXPECT_EQ(u.Names.size(), 5);
  EXPECT_EQ(u.Names.at(0), WorkDir + QStringLiteral("~undo1.tmp"));
  SetState(1);
  EXPECT_TRUE(Operation(u, 2));
  EXPECT_FALSE(u.Undo());
  EXPECT_EQ(CurrentState(), 1);
  EXPECT_FALSE(u.Undo());  // at the start: nothing happens
  EXPECT_EQ(CurrentState(), 1);
  EXPECT_EQ(u.Position, 0);
  EXPECT_FALSE(u.Redo());
  EXPECT_EQ(CurrentState(), 2);
  EXPECT_FALSE(u.Redo());  // at the end: nothing happens
  EXPECT_EQ(CurrentState(), 2);
  EXPECT_EQ(u.Position, 1);
}

struct RingCase {
  int capacity;
  int operations;
  int steps;  // undos that restore something
};

class UnDoRingTest : public UnDoTest, public ::testing::WithParamInterface<RingCase> {};

// After the operations, undo walks back `steps` states (each result says whether a
// further undo is possible), then redo walks forward to the newest state.
TEST_P(UnDoRingTest, WalkBackAndForth) {
  const RingCase c = GetParam();
  TUnDoList u;
  u.SetCapacity(c.capacity);
  SetState(1);
  for (int k = 2; k <= c.operations + 1; ++k) ASSERT_TRUE(Operation(u, k));
  const int newest = c.operations + 1;
  for (int s = 1; s <= c.steps; ++s) {
    EXPECT_EQ(u.Undo(), s < c.steps) << "undo " << s;
    EXPECT_EQ(CurrentState(), newest - s);
  }
  EXPECT_FALSE(u.Undo());
  EXPECT_EQ(CurrentState(), newest - c.steps);
  for (int s = c.steps - 1; s >= 0; --s) {
    EXPECT_EQ(u.Redo(), s > 0);
    EXPECT_EQ(CurrentState(), newest - s);
  }
  EXPECT_FALSE(u.Redo());
  EXPECT_EQ(CurrentState(), newest);
}

INSTANTIATE_TEST_SUITE_P(Rings, UnDoRingTest,
                         ::testing::Values(RingCase{5, 3, 3}, RingCase{5, 9, 4}, RingCase{2, 3, 1},
                                           RingCase{1, 3, 1}, RingCase{8, 12, 7}),
                         [](const auto &info) {
                           return "Capacity" + std::to_string(info.param.capacity) + "Ops" +
                                  std::to_string(info.param.operations);
                         });

TEST_F(UnDoTest, NewSnapshotDropsTheRedoSteps) {
  TUnDoList u;
  SetState(1);
  Operation(u, 2);
  Operation(u, 3);
  EXPECT_TRUE(u.Undo());
  EXPECT_EQ(CurrentState(), 2);
  Operation(u, 4);
  EXPECT_FALSE(u.Redo());
  EXPECT_EQ(CurrentState(), 4);
  EXPECT_TRUE(u.Undo());
  EXPECT_EQ(CurrentState(), 2);
  EXPECT_FALSE(u.Undo());
  EXPECT_EQ(CurrentState(), 1);
}

TEST_F(UnDoTest, CapacityChangeResetsTheRing) {
  TUnDoList u;
  SetState(1);
  Operation(u, 2);
  Operation(u, 3);
  u.SetCapacity(5);  // unchanged: the ring stays
  EXPECT_EQ(u.Position, 2);
  EXPECT_TRUE(u.Undo());
  EXPECT_EQ(CurrentState(), 2);

  u.SetCapacity(8);
  EXPECT_EQ(u.Capacity, 8);
  ASSERT_EQ(u.Names.size(), 8);
  EXPECT_EQ(u.Names.at(7), WorkDir + QStringLiteral("~undo8.tmp"));
  EXPECT_EQ(u.Position, 0);
  EXPECT_EQ(u.Top, 0);
  EXPECT_FALSE(u.Undo());
  EXPECT_FALSE(u.Redo());
  EXPECT_EQ(CurrentState(), 2);
  Operation(u, 5);
  EXPECT_FALSE(u.Undo());
  EXPECT_EQ(CurrentState(), 2);
}

}  // namespace
