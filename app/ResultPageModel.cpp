#include "app/ResultPageModel.h"

#include "core/unt_AChipFunc.h"
#include "core/unt_ChipStream.h"

TResultPageModel::TResultPageModel(QObject *parent) : QAbstractTableModel(parent) {}

int TResultPageModel::rowCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : int(m_tickets.size());
}

int TResultPageModel::columnCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : 2;
}

QString TResultPageModel::Ticket(int row) const {
  if (row < 0 || row >= int(m_tickets.size())) return QString();
  QString text;
  TAChipFunc::BChipFToText(m_tickets[size_t(row)], text);
  return text;
}

QVariant TResultPageModel::data(const QModelIndex &index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
    return {};
  if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
    if (index.column() == 0) return QString(u' ' + QString::number(RecordNo(index.row())));
    return Ticket(index.row());
  }
  if (role == Qt::TextAlignmentRole && index.column() == 0)
    return int(Qt::AlignRight | Qt::AlignVCenter);
  return {};
}

QVariant TResultPageModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Vertical) return section + 1;
  return section == 0 ? QStringLiteral("序号") : QStringLiteral("投注结果");
}

void TResultPageModel::SetPage(TChipStream *stream, int page) {
  beginResetModel();
  m_tickets.clear();
  m_page = page;
  m_first = (qint64(page) - 1) * ChipPageSize;
  if (stream && page >= 1) {
    stream->Flush();
    if (m_first < stream->RecordCount) stream->ReadRange(m_first, ChipPageSize, m_tickets);
  }
  endResetModel();
}

void TResultPageModel::Clear() {
  beginResetModel();
  m_tickets.clear();
  m_first = 0;
  m_page = 0;
  endResetModel();
}

void TResultPageModel::SetTicket(int row, const TBinChipF &ticket) {
  if (row < 0 || row >= int(m_tickets.size())) return;
  m_tickets[size_t(row)] = ticket;
  Q_EMIT dataChanged(index(row, 0), index(row, 1));
}
