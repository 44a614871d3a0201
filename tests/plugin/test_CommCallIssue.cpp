#include "core/unt_LotteryVar.h"
#include "filter/unt_Filter_CallBack.h"

#include <gtest/gtest.h>

namespace {

TEST(CommCallIssue, AnswersTheMainWindowsCurrentIssue) {
  TCommCall::RegisterDataCodes();
  const QString saved = CurIssue;
  CurIssue = QStringLiteral("2026148");
  EXPECT_EQ(QString::fromUtf8(CommCallFunc(2008, "", nullptr, 0)), QStringLiteral("2026148"));
  // The answer follows the global, not the value at registration.
  CurIssue.clear();
  EXPECT_EQ(QString::fromUtf8(CommCallFunc(2008, "", nullptr, 0)), QString());
  CurIssue = saved;
  TCommCall::SetHandler(2007, nullptr);
  TCommCall::SetHandler(2008, nullptr);
  TCommCall::SetHandler(2009, nullptr);
}

}  // namespace
