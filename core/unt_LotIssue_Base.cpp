/*
 * Hands out the shared data module when open, else throws or returns null.
 */
#include "core/unt_LotIssue_Base.h"

TdmLottery &TLotIssueBase::Db() {
  if (!dmLottery || !dmLottery->IsOpen()) throw EDatabaseError(QStringLiteral("数据库未打开"));
  return *dmLottery;
}

TdmLottery *TLotIssueBase::DbOrNull() {
  return dmLottery && dmLottery->IsOpen() ? dmLottery : nullptr;
}
