#include "core/ui/unt_LotControl.h"

#include <QLineEdit>

QString TLotControl::FilterChipText(const QString &text) {
  QString t = text;
  t.replace(QStringLiteral("  "), QStringLiteral(" "));
  QString out;
  out.reserve(t.size());
  for (const QChar c : t)
    if ((c >= u'0' && c <= u'9') || c == u' ' || c == u'+') out += c;
  return out.left(22);  // the length of "01 02 03 04 05 06 + 01"
}

void TLotControl::FilterChipEdit(QLineEdit *edit) {
  if (!edit) return;
  const QString filtered = FilterChipText(edit->text());
  if (filtered != edit->text()) edit->setText(filtered);  // re-enters once with a stable text
  edit->setCursorPosition(int(edit->text().size()));
}

void TLotControl::ShowHelp(int) {}
