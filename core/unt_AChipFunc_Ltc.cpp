#include "core/unt_AChipFunc_Ltc.h"

#include "core/unt_TextFunc.h"

int TAChipFuncLtc::GetCodeCount(const QString &text) {
  return int((TTextFunc::Trim(text).size() + 1) / 3);
}

void TAChipFuncLtc::GetCodeAt(const QString &text, int index, QString &code) {
  code = text.mid(qsizetype(index) * 3 - 3, 2);
}
