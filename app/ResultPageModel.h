#pragma once
// One page of the current ticket file for the result grid: record number and ticket
// text. Only the page's records are read; the list itself stays in the file.

#include "core/unt_CurLotDef.h"

#include <QAbstractTableModel>

class TChipStream;

class TResultPageModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit TResultPageModel(QObject *parent = nullptr);

  int rowCount(const QModelIndex &parent = QModelIndex()) const override;
  int columnCount(const QModelIndex &parent = QModelIndex()) const override;
  QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // Reads page (1-based) of the stream; a page outside the list shows no rows.
  void SetPage(TChipStream *stream, int page);
  void Clear();
  int Page() const { return m_page; }
  // 1-based number in the whole list of the ticket in row.
  qint64 RecordNo(int row) const { return m_first + row + 1; }
  QString Ticket(int row) const;
  // Replaces the ticket shown in row (after an edit of that record).
  void SetTicket(int row, const TBinChipF &ticket);

 private:
  TArrBinChipF m_tickets;
  qint64 m_first = 0;
  int m_page = 0;
};
