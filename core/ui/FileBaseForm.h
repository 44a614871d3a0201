#pragma once
// Base of the windows that read or write files: open and save dialogs with the
// overwrite question.

#include <QDialog>
#include <QStringList>

class QFileDialog;

class TfrmFileBase : public QDialog {
  Q_OBJECT

 public:
  explicit TfrmFileBase(QWidget *parent = nullptr);

  // Filters are written "描述|*.a;*.b|描述2|*.c". Returns the chosen name, with
  // multiSelect every chosen name followed by CR LF; empty when cancelled.
  QString OpenFileDialog(const QString &filter, const QString &initialDir, bool multiSelect);
  // The chosen path (DefaultExt added to a name without "."); empty when cancelled or
  // when the user declines to overwrite an existing file.
  QString SaveFileDialog(const QString &filter, const QString &initialDir, const QString &fileName,
                         const QString &defaultExt);
  // filterIndex: the chosen filter, counted from 1.
  QString SaveFileDialogEx(const QString &filter, int &filterIndex);

  // The save rule on a chosen path: DefaultExt appended to a name without "." and the
  // overwrite question for an existing file (empty on No).
  static QString ApplySavePathRule(const QString &path, const QString &defaultExt, QObject *owner);
  // "描述|*.a;*.b|..." as the platform's name filters.
  static QStringList ToNameFilters(const QString &filter);

  QFileDialog *fdlgOpen = nullptr;
  QFileDialog *fdlgSave = nullptr;

 protected:
  // Runs a dialog; true when the user confirmed. Tests replace it.
  virtual bool RunDialog(QFileDialog *dialog);
};
