#pragma once
// Per-position selection: one number list for each of the six red positions and the blue.

#include "app/ChipBaseFrame.h"

#include <array>
#include <functional>

class QLineEdit;
class QMenu;
class QPushButton;
class TfrmSelectBall;

class TfraBitChip : public TfraChipBase {
  Q_OBJECT

 public:
  // Opens the filter assistant for an indicator and a position text ("第" + n + "位").
  using TAssistantHandler = std::function<void(const QString &indicator, const QString &position)>;
  // Runs the number dialog modally (tests replace it); true on OK.
  using TDialogRunner = std::function<bool(TfrmSelectBall &)>;

  explicit TfraBitChip(QWidget *parent = nullptr);

  void Init(const QString &param) override;
  bool SetCode(const QString &code) override;
  void GetCode(QString &code) override;
  void GetInfoText(QString &text) override;
  void SetEnabledNumbers(const QString &, bool) override {}
  void SelectAll() override {}
  void ClearAll() override;
  void RandomSelect() override {}
  void SmartSelect() override {}

  void btnCodeClick(int row);
  void btnStatClick(int row);
  void pmStatItemClick(const QString &hint);

  static void SetAssistantHandler(TAssistantHandler handler);
  static void SetDialogRunner(TDialogRunner runner);

  std::array<QLineEdit *, 7> edtCode{};
  QMenu *pmStat = nullptr;
  int StatRow = 0;
};
