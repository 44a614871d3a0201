#pragma once
// Input helpers of the ticket edits.

#include <QString>

class QLineEdit;

class TLotControl {
 public:
  // Change handler of one-ticket edits: the text filtered as FilterChipText, the caret
  // at its end.
  static void FilterChipEdit(QLineEdit *edit);
  // Each pair of blanks becomes one (one pass), characters other than digits, blanks
  // and "+" go, and the text is cut to 22 characters.
  static QString FilterChipText(const QString &text);
  static void ShowHelp(int helpContext);
};
