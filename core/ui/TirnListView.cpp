#include "core/ui/TirnListView.h"

#include "core/unt_TextFunc.h"

#include <QHeaderView>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// A cell as a number of the sort kind; nothing when it does not read as one.
std::optional<qint64> NumberOf(const QString &value, int kind) {
  // "0" appended: an empty cell reads 0 and numbers keep their order.
  const QString t = TTextFunc::Trim(value) + u'0';
  bool ok = false;
  if (kind == 1) {
    const qint64 v = t.toLongLong(&ok);
    if (ok) return v;
    return std::nullopt;
  }
  const double d = QLocale::c().toDouble(t, &ok);
  if (!ok || !std::isfinite(d) || std::fabs(d) > 9.0e14) return std::nullopt;
  return qint64(std::llround(d * 10000.0));
}

}  // namespace

TTirnListView::TTirnListView(QWidget *parent) : QTreeWidget(parent) {
  setRootIsDecorated(false);
  setSortingEnabled(false);  // the sort is ours
  header()->setSectionsClickable(true);
  connect(header(), &QHeaderView::sectionClicked, this, &TTirnListView::ColClick);
}

void TTirnListView::SetColumnTag(int column, int tag) {
  if (column < 0) return;
  if (size_t(column) >= m_tags.size()) m_tags.resize(size_t(column) + 1, 0);
  m_tags[size_t(column)] = tag;
}

int TTirnListView::ColumnTag(int column) const {
  return column >= 0 && size_t(column) < m_tags.size() ? m_tags[size_t(column)] : 0;
}

bool TTirnListView::LessThan(const QString &a, const QString &b, int kind) {
  if (kind == 1 || kind == 2) {
    const std::optional<qint64> x = NumberOf(a, kind), y = NumberOf(b, kind);
    if (x && y) return *x < *y;
    if (x || y) return bool(x);  // numbers first
  }
  return a.compare(b, Qt::CaseInsensitive) < 0;
}

void TTirnListView::ColClick(int column) {
  if (!m_sortEnabled || column < 0 || column >= columnCount()) return;
  const int kind = ColumnTag(column);
  m_ascending = !m_ascending;
  if (column != m_sortColumn) {
    m_sortColumn = column;
    m_ascending = true;
  }
  std::vector<QTreeWidgetItem *> items;
  items.reserve(size_t(topLevelItemCount()));
  while (topLevelItemCount() > 0) items.push_back(takeTopLevelItem(0));
  const bool asc = m_ascending;
  std::stable_sort(items.begin(), items.end(), [&](QTreeWidgetItem *x, QTreeWidgetItem *y) {
    return asc ? LessThan(x->text(column), y->text(column), kind)
               : LessThan(y->text(column), x->text(column), kind);
  });
  for (QTreeWidgetItem *item : items) addTopLevelItem(item);
  header()->setSortIndicatorShown(true);
  header()->setSortIndicator(column, asc ? Qt::AscendingOrder : Qt::DescendingOrder);
}
