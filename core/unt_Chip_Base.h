#pragma once
// A bet plan: the picked numbers, the bet method and its settings; stored in the
// section "投注" of an INI file and run into the current ticket file.

#include <QString>
#include <QStringList>
#include <QtGlobal>

class TChipStream;

class TChipBase {
 public:
  // Runs the base Clear; a derived class calls its own Clear in its constructor.
  TChipBase();
  virtual ~TChipBase();
  TChipBase(const TChipBase &) = delete;
  TChipBase &operator=(const TChipBase &) = delete;

  QString ErrorText;
  QString RedText;
  QString BlueText;
  QStringList RedList;
  QStringList BlueList;
  QString Issue;
  int SelectMode = 0;
  QString Compound;
  QString BetMode;
  QString BetSettings;
  QString KeepMask;
  QString Selection;

  // The bet method slots. "Abstract" ones raise EAbstractError here; Execute turns
  // that into a message.
  virtual bool CheckFront();
  virtual int SetCompound(const QString &text);
  virtual qint64 BankerDrag();
  virtual qint64 SmartBanker();
  virtual qint64 CompoundBanker();
  virtual qint64 Shrink();
  virtual qint64 FullPermutation();
  virtual qint64 FullPermutationSingles();
  virtual qint64 BankerFullPermutation();
  virtual qint64 PermutationConvert();
  virtual qint64 Injection();
  virtual qint64 Overlay();
  virtual qint64 PostProcess();
  virtual bool CheckBack();
  // Clears the ticket file, runs the bet method's generator and finishes the header.
  // Returns the bet count, -1 on failure (ErrorText says why).
  virtual qint64 Execute();
  virtual bool CheckSettings();
  virtual void Clear();
  virtual qint64 SpecialShrink(int kind, int param);

  void GetErrorText(QString &text) const { text = ErrorText; }
  void LoadFromFile(const QString &fileName);
  int SaveToFile(const QString &fileName);

  static QString SectionName() { return QStringLiteral("投注"); }

 protected:
  // The file the generators fill: CurChipStream unless redirected.
  TChipStream &Out() const;
  void SetOutput(TChipStream *stream) { m_out = stream; }
  // True for the methods whose failure leaves the list as it was.
  static bool IsWheelMethod(const QString &mode);

 private:
  qint64 RunGenerator();
  TChipStream *m_out = nullptr;
};
