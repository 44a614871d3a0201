#pragma once
// Undo and redo of the current ticket list: byte copies of the list in a small ring
// of files "~undo<k>.tmp" in the work folder.

#include <QString>
#include <QStringList>

class TUnDoList {
 public:
  // Enabled, capacity 5.
  TUnDoList();

  bool Enabled = true;
  // The ring's file names, one per slot.
  QStringList Names;
  int Capacity = 5;
  // Snapshots taken so far; the list corresponds to slot Position mod slots.
  int Position = 0;
  // Position reached by the latest snapshot; nothing to redo above it.
  int Top = 0;

  // A new value starts an empty ring; the same value keeps it.
  void SetCapacity(int value);
  // Copies the current list into the ring; false when switched off.
  bool SaveSnapshot();
  // Steps back one snapshot; true when a further undo is possible. At the oldest
  // reachable state it returns false and changes nothing.
  bool Undo();
  // Steps forward; true when a further redo is possible. At the newest state it
  // returns false and changes nothing.
  bool Redo();
  // How far Undo can currently go back from the newest snapshot.
  bool CanUndo() const;
  bool CanRedo() const { return Enabled && Position < Top; }

 private:
  // Capacity 1 still needs a second file for the state to come back to.
  int Slots() const { return int(Names.size()); }
  const QString &SlotName(int position) const { return Names.at(position % Slots()); }
  void LoadSlot(int position);
};
