#pragma once
// Base of the built-in filter kinds: the condition lines below the head lines.

#include "filter/unt_Filter_Base.h"

class TSupFilter : public TFilter {
 public:
  TSupFilter() = default;
  ~TSupFilter() override = default;

  void CountViolations(const QString &BetText, int &Errors, int &SupErrors) override;
  void DebugBet(const QString &BetText, bool ShowAll, TDebugResult &Result) override;
  bool EditSettings() override;
  bool Validate() override;
  bool ParseSettings() override;
  bool ParseCondition() override;

  // True when a count already fails window 1, so counting may stop.
  bool ExceedsTolerance(int Count) const;

  // The one-line form: CR (or a lone LF) becomes ";", the LF after a CR byte 7.
  static void EncodeCondText(const QString &Text, QString &Result);
  // Back from the one-line form: ";" becomes CR, a byte 7 right after it LF.
  static void DecodeCondText(const QString &Text, QString &Result);
  static QString EncodeCondText(const QString &Text);
  static QString DecodeCondText(const QString &Text);

  QStringList Lines;
};
