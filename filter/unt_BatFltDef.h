#pragma once
// The sample set a batch aide recomputes a filter's value ranges from.

#include "core/unt_CurLotDef.h"

#include <QString>
#include <QStringList>

struct TBatFltSet {
  QStringList Codes;       // sample tickets as ticket text, one per line
  TArrBinChipF BinCodes;   // the same tickets, in the same order
  bool DeleteSup = false;  // leave outlying values out of the range
  qint64 OverlayRate = 0;  // share of the sample the range must hold, scaled by 10000
  QString FirstIssue;
  QString LastIssue;
};
