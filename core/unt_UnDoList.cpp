#include "core/unt_UnDoList.h"

#include "core/unt_ChipStream.h"
#include "core/unt_Errors.h"
#include "core/unt_LotteryVar.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {
QStringList RingNames(int capacity) {
  QStringList names;
  const int slots = std::max(capacity, 2);
  for (int k = 1; k <= slots; ++k) names << WorkDir + QStringLiteral("~undo%1.tmp").arg(k);
  return names;
}

TChipStream &Current() {
  if (!CurChipStream) throw EQelError(QStringLiteral("当前投注结果文件未打开！"));
  return *CurChipStream;
}
}  // namespace

TUnDoList::TUnDoList() : Names(RingNames(5)) {}

void TUnDoList::SetCapacity(int value) {
  value = std::max(value, 1);
  if (value == Capacity && !Names.isEmpty()) return;
  // Old slots would map to other positions under the new size: start afresh.
  for (const QString &name : std::as_const(Names)) QFile::remove(name);
  Capacity = value;
  Names = RingNames(value);
  Position = 0;
  Top = 0;
}

bool TUnDoList::CanUndo() const { return Enabled && Position > 0 && Top - Position < Slots() - 1; }

bool TUnDoList::SaveSnapshot() {
  if (!Enabled) return false;
  Current().SaveToFile(SlotName(Position));
  ++Position;
  Top = Position;
  return true;
}

void TUnDoList::LoadSlot(int position) {
  const QString &name = SlotName(position);
  if (QFileInfo::exists(name)) Current().LoadFromFile(name);
}

bool TUnDoList::Undo() {
  if (!CanUndo()) return false;
  // Keep the newest state so that redo can come back to it.
  if (Position == Top) Current().SaveToFile(SlotName(Position));
  LoadSlot(Position - 1);
  --Position;
  return CanUndo();
}

bool TUnDoList::Redo() {
  if (!CanRedo()) return false;
  LoadSlot(Position + 1);
  ++Position;
  return Position < Top;
}
