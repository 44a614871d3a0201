#pragma once
// Shared record types of the lottery core.

#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include <vector>

// One draw of the draw history.
struct TLotIssueInfo {
  QString LotIssue;
  QDateTime EndTime;
  QString Result;   // the reds, "01 02 03 04 05 06"
  QString Result2;  // the blue, "01"
  int Sale = 0;
  int Bonus1 = 0;
  int Bonus2 = 0;
  int Bonus3 = 0;
  int Count1 = 0;
  int Count2 = 0;
  int Count3 = 0;
  QString Memo;
};
using TArrIssue = std::vector<TLotIssueInfo>;

// A ticket recommended by a media source.
struct TMediaChip {
  QString MediaName;
  QString ChipText;
};
using TArrMediaChip = std::vector<TMediaChip>;
