#pragma once
// Root of the draw-history library. The libraries are classes of static members that
// are never instantiated; a derived class's member of the same name takes the place of
// the one below it, and callers always name the most derived class, TLotIssue.

#include "core/LotAdoDM.h"

class TLotIssueBase {
 public:
  // The shared data module; raises EDatabaseError when it is missing or closed.
  static TdmLottery &Db();
  // The data module when it is open, else null (for the single-value queries, which
  // give their defaults without one).
  static TdmLottery *DbOrNull();
};
