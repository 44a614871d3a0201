#pragma once
// Condition-line editor of the overlay dialogs: a list of lines with add, replace and
// delete; subclasses build a line from their controls and show a line in them.

#include <QDialog>
#include <QStringList>

class QHBoxLayout;
class QListWidget;
class QPushButton;
class QVBoxLayout;

class TfrmOverlayEditBase : public QDialog {
  Q_OBJECT

 public:
  explicit TfrmOverlayEditBase(QWidget *parent = nullptr);

  bool Cancelled = true;

  // The controls' line; false (nothing added) when they make no line.
  virtual bool BuildCondition(QString &line) = 0;
  virtual void ShowCondition(const QString &line) = 0;

  QStringList Lines() const;
  void SetLines(const QStringList &lines);
  // Lines of a ";"-joined text.
  void SetLinesText(const QString &text);
  QString LinesText() const { return Lines().join(u';'); }

  void btnAddClick();
  void btnReplaceClick();
  void btnDeleteClick();

  QListWidget *lstCondition = nullptr;
  QPushButton *btnAdd = nullptr;
  QPushButton *btnReplace = nullptr;
  QPushButton *btnDelete = nullptr;

 protected:
  // Where subclasses put their controls, above the line list.
  QVBoxLayout *EditorLayout = nullptr;
};
