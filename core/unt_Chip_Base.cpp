#include "core/unt_Chip_Base.h"

#include "core/unt_AChipFunc.h"
#include "core/unt_ChipStream.h"
#include "core/unt_Errors.h"
#include "core/unt_IniFile.h"
#include "core/unt_TextFunc.h"

namespace {
const QString kIssueKey = QStringLiteral("彩票期号");
const QString kOldIssueKey = QStringLiteral("足彩期号");
const QString kSelectModeKey = QStringLiteral("选号方式");
const QString kCompoundKey = QStringLiteral("投注复式");
const QString kBetModeKey = QStringLiteral("投注方式");
const QString kBetSettingsKey = QStringLiteral("投注设置");
const QString kKeepMaskKey = QStringLiteral("复式保留");
const QString kSelectionKey = QStringLiteral("场次选择");
}  // namespace

TChipBase::TChipBase() { TChipBase::Clear(); }

TChipBase::~TChipBase() = default;

TChipStream &TChipBase::Out() const {
  TChipStream *s = m_out ? m_out : CurChipStream;
  if (!s) throw EQelError(QStringLiteral("当前投注结果文件未打开！"));
  return *s;
}

bool TChipBase::IsWheelMethod(const QString &mode) {
  return mode == QStringLiteral("标准缩水") || mode == QStringLiteral("复式缩水") ||
         mode == QStringLiteral("加胆缩水");
}

bool TChipBase::CheckFront() { return true; }
bool TChipBase::CheckBack() { return true; }

int TChipBase::SetCompound(const QString &) { throw EAbstractError(QStringLiteral("SetCompound")); }
qint64 TChipBase::BankerDrag() { throw EAbstractError(QStringLiteral("BankerDrag")); }
qint64 TChipBase::SmartBanker() { throw EAbstractError(QStringLiteral("SmartBanker")); }
qint64 TChipBase::CompoundBanker() { throw EAbstractError(QStringLiteral("CompoundBanker")); }
qint64 TChipBase::Shrink() { throw EAbstractError(QStringLiteral("Shrink")); }
qint64 TChipBase::FullPermutationSingles() {
  throw EAbstractError(QStringLiteral("FullPermutationSingles"));
}
qint64 TChipBase::BankerFullPermutation() {
  throw EAbstractError(QStringLiteral("BankerFullPermutation"));
}
qint64 TChipBase::Injection() { throw EAbstractError(QStringLiteral("Injection")); }
qint64 TChipBase::Overlay() { throw EAbstractError(QStringLiteral("Overlay")); }
qint64 TChipBase::SpecialShrink(int, int) { throw EAbstractError(QStringLiteral("SpecialShrink")); }

qint64 TChipBase::FullPermutation() {
  TChipStream &s = Out();
  const qint64 bets = TAChipFunc::GetTextBetCount(Compound);
  s.SetText(Compound, bets, QStringLiteral("\r\n"));
  s.BetCount = qint32(bets);
  s.CompoundCount = 1;
  s.WriteHeader();
  return bets;
}

qint64 TChipBase::PermutationConvert() { return 0; }

qint64 TChipBase::PostProcess() { return Out().BetCount; }

qint64 TChipBase::RunGenerator() {
  const QString &m = BetMode;
  if (m == QStringLiteral("普通胆拖") || m == QStringLiteral("分组胆拖")) return BankerDrag();
  if (m == QStringLiteral("智能胆拖")) return SmartBanker();
  if (m == QStringLiteral("复式胆拖")) return CompoundBanker();
  if (m == QStringLiteral("分组叠加") || m == QStringLiteral("标准叠加") ||
      m == QStringLiteral("尾号叠加"))
    return Overlay();
  if (IsWheelMethod(m)) return Shrink();
  if (m == QStringLiteral("全排列")) return FullPermutation();
  if (m == QStringLiteral("标准注水") || m == QStringLiteral("冷号注水")) return Injection();
  if (m == QStringLiteral("设胆全排")) return BankerFullPermutation();
  if (m == QStringLiteral("全排转换")) return PermutationConvert();
  ErrorText = QStringLiteral("对不起，不支持该投注方式：") + m;
  return -1;
}

qint64 TChipBase::Execute() {
  ErrorText = QStringLiteral("执行投注操作时出错或投注结果为0注！");
  if (Compound.isEmpty()) {
    ErrorText = QStringLiteral("对不起，投注复式错误！");
    return -1;
  }
  try {
    SetCompound(Compound);
    if (!CheckBack()) {
      ErrorText = QStringLiteral("对不起，[后区]投注复式错误！");
      return -1;
    }
    if (!CheckFront()) return -1;
  } catch (const EQelError &) {
    ErrorText = QStringLiteral("对不起，投注复式错误！");
    return -1;
  }

  TChipStream &s = Out();
  // A wheel writes the list only once it has every ticket, so a missing or broken
  // matrix file leaves the list as it was.
  const bool keepOnFailure = IsWheelMethod(BetMode);
  if (!keepOnFailure) s.Clear();
  qint64 result;
  try {
    result = RunGenerator();
  } catch (const EAbstractError &) {
    ErrorText = QStringLiteral("对不起，不支持该投注方式：") + BetMode;
    result = -1;
  } catch (const EQelError &e) {
    ErrorText = e.Message();
    result = -1;
  }
  if (keepOnFailure && result <= 0) return result < 0 ? -1 : 0;

  s.BetCount = qint32(result < 0 ? 0 : result);
  s.RecountRecords();
  const qint64 r = PostProcess();
  s.CompoundCount = s.RecordCount == s.BetCount ? 0 : s.RecordCount;
  s.WriteHeader();
  return result < 0 ? -1 : r;
}

bool TChipBase::CheckSettings() {
  static const QStringList needSettings = {QStringLiteral("分组叠加"), QStringLiteral("分组胆拖"),
                                           QStringLiteral("冷号注水"), QStringLiteral("标准注水"),
                                           QStringLiteral("尾号叠加"), QStringLiteral("设胆全排")};
  bool ok = true;
  if (needSettings.contains(BetMode) && BetSettings.isEmpty()) ok = false;
  if (BetMode == QStringLiteral("复式缩水") && !BetSettings.contains(u'复')) ok = false;
  if (!ok) ErrorText = QStringLiteral("对不起，投注条件设置错误或不完整！");
  return ok;
}

void TChipBase::Clear() {
  SelectMode = 0;
  ErrorText.clear();
  RedText.clear();
  BlueText.clear();
  RedList.clear();
  BlueList.clear();
  Issue.clear();
  Compound.clear();
  BetMode.clear();
  BetSettings.clear();
  KeepMask.clear();
  Selection.clear();
}

void TChipBase::LoadFromFile(const QString &fileName) {
  const TExtIniFile ini(fileName);
  const QString sec = SectionName();
  Issue = TTextFunc::Trim(ini.ReadString(sec, kIssueKey, QString()));
  if (Issue.isEmpty()) Issue = TTextFunc::Trim(ini.ReadString(sec, kOldIssueKey, QString()));
  SelectMode = ini.ReadInteger(sec, kSelectModeKey, 0);
  Compound = ini.ReadString(sec, kCompoundKey, QString());
  BetMode = ini.ReadString(sec, kBetModeKey, QString());
  BetSettings = ini.ReadString(sec, kBetSettingsKey, QString());
  KeepMask = ini.ReadString(sec, kKeepMaskKey, QString());
  Selection = ini.ReadString(sec, kSelectionKey, QString());
}

int TChipBase::SaveToFile(const QString &fileName) {
  TExtIniFile ini(fileName);
  const QString sec = SectionName();
  // One atomic write for the whole section.
  ini.AutoSave = false;
  ini.WriteString(sec, kIssueKey, Issue);
  ini.WriteInteger(sec, kSelectModeKey, SelectMode);
  ini.WriteString(sec, kCompoundKey, Compound);
  ini.WriteString(sec, kBetModeKey, BetMode);
  ini.WriteString(sec, kBetSettingsKey, BetSettings);
  if (!KeepMask.isEmpty()) ini.WriteString(sec, kKeepMaskKey, KeepMask);
  ini.WriteString(sec, kSelectionKey, Selection);
  ini.Save();
  return 0;
}
