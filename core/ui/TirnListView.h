#pragma once
// Report list that sorts by the clicked column: integer, decimal or text by the
// column's tag.

#include <QTreeWidget>

#include <vector>

class TTirnListView : public QTreeWidget {
  Q_OBJECT
  Q_PROPERTY(int UpIdx READ UpIdx WRITE SetUpIdx)
  Q_PROPERTY(int DownIdx READ DownIdx WRITE SetDownIdx)

 public:
  explicit TTirnListView(QWidget *parent = nullptr);

  int UpIdx() const { return m_upIdx; }
  int DownIdx() const { return m_downIdx; }
  void SetUpIdx(int v) { m_upIdx = v; }
  void SetDownIdx(int v) { m_downIdx = v; }

  // Sort kind of a column: 1 integer, 2 decimal, anything else text.
  void SetColumnTag(int column, int tag);
  int ColumnTag(int column) const;
  // A click sorts only while this is on (the default).
  void SetSortEnabled(bool on) { m_sortEnabled = on; }

  int SortColumn() const { return m_sortColumn; }
  bool Ascending() const { return m_ascending; }

  void ColClick(int column);

  // The order of two cell values under a sort kind, ascending: a strict weak order in
  // which values that do not read as numbers come after all numbers, by text.
  static bool LessThan(const QString &a, const QString &b, int kind);

 private:
  int m_upIdx = 0;
  int m_downIdx = 1;
  int m_sortColumn = -1;
  bool m_ascending = false;
  bool m_sortEnabled = true;
  std::vector<int> m_tags;
};
