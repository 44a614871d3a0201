#include "core/ui/FileBaseForm.h"

#include "core/unt_ShareFunc.h"

#include <QFileDialog>
#include <QFileInfo>

TfrmFileBase::TfrmFileBase(QWidget *parent) : QDialog(parent) {
  fdlgOpen = new QFileDialog(this);
  fdlgOpen->setObjectName(QStringLiteral("fdlgOpen"));
  fdlgOpen->setAcceptMode(QFileDialog::AcceptOpen);
  fdlgSave = new QFileDialog(this);
  fdlgSave->setObjectName(QStringLiteral("fdlgSave"));
  fdlgSave->setAcceptMode(QFileDialog::AcceptSave);
  // The overwrite question is ours (SaveFileDialog).
  fdlgSave->setOption(QFileDialog::DontConfirmOverwrite, true);
}

QStringList TfrmFileBase::ToNameFilters(const QString &filter) {
  QStringList out;
  const QStringList parts = filter.split(u'|');
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString masks = parts[i + 1];
    masks.replace(u';', u' ');
    out << parts[i] + QStringLiteral(" (") + masks + u')';
  }
  if (parts.size() == 1 && !parts[0].isEmpty()) out << parts[0];
  return out;
}

bool TfrmFileBase::RunDialog(QFileDialog *dialog) { return dialog->exec() == QDialog::Accepted; }

QString TfrmFileBase::OpenFileDialog(const QString &filter, const QString &initialDir,
                                     bool multiSelect) {
  fdlgOpen->setNameFilters(ToNameFilters(filter));
  fdlgOpen->setFileMode(multiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
  if (!initialDir.isEmpty()) fdlgOpen->setDirectory(initialDir);
  if (!RunDialog(fdlgOpen)) return QString();
  const QStringList files = fdlgOpen->selectedFiles();
  if (files.isEmpty()) return QString();
  if (!multiSelect) return files.first();
  QString out;
  for (const QString &f : files) out += f + QStringLiteral("\r\n");
  return out;
}

QString TfrmFileBase::ApplySavePathRule(const QString &path, const QString &defaultExt,
                                        QObject *owner) {
  if (path.isEmpty()) return QString();
  QString result = path;
  if (!QFileInfo(result).fileName().contains(u'.') && !defaultExt.isEmpty())
    result += u'.' + defaultExt;
  if (QFileInfo::exists(result) &&
      TShareFunc::AskQuestion(QStringLiteral("该文件已经存在,确实要覆盖吗？\r\n") + result,
                              MB_YESNO, owner) != IDYES)
    return QString();
  return result;
}

QString TfrmFileBase::SaveFileDialog(const QString &filter, const QString &initialDir,
                                     const QString &fileName, const QString &defaultExt) {
  fdlgSave->setNameFilters(ToNameFilters(filter));
  fdlgSave->setDefaultSuffix(QString());  // the rule below adds it, as the overwrite check needs
  if (!initialDir.isEmpty()) fdlgSave->setDirectory(initialDir);
  fdlgSave->selectFile(fileName);
  if (!RunDialog(fdlgSave)) return QString();
  const QStringList files = fdlgSave->selectedFiles();
  if (files.isEmpty()) return QString();
  return ApplySavePathRule(files.first(), defaultExt, this);
}

QString TfrmFileBase::SaveFileDialogEx(const QString &filter, int &filterIndex) {
  const QString path = SaveFileDialog(filter, QString(), QString(), QString());
  filterIndex = int(ToNameFilters(filter).indexOf(fdlgSave->selectedNameFilter())) + 1;
  if (filterIndex < 1) filterIndex = 1;
  return path;
}
