#pragma once
// The program's services for code that cannot reach its windows: the common call-back
// (a window or a draw-history answer by code, 2001-2013) and the batch-condition
// call-back. Plug-ins receive both at load time; the settings forms call them directly.

#include "filter/unt_BatFltDef.h"
#include "filter/unt_Filter_DllApi.h"

#include <QString>

#include <functional>

extern "C" {
// The answer stays valid until the next call.
const char *CommCallFunc(int32_t code, const char *text, const void *p, int32_t n);
int32_t BatFltCondCallback(QelBatFltSet *set);
}

class TCommCall {
 public:
  // Text, item text (P) and help context (N) to the answer.
  using THandler = std::function<QString(const QString &text, const QString &item, int n)>;
  // The window codes are served by the windows that register here; a null handler removes.
  static void SetHandler(int code, THandler handler);

  // Codes outside 2001-2013 give the previous answer; a code whose window is not there
  // gives an empty answer.
  static QString Call(int code, const QString &text, const QString &item = QString(), int n = 0);

  // Serves the data codes 2007 (issue list), 2008 (the current issue) and 2009 (one
  // draw).
  static void RegisterDataCodes();

  // The sample dialog of the batch aides; true when the user confirmed.
  using TBatchDialog = std::function<bool(TBatFltSet &set)>;
  static void SetBatchDialog(TBatchDialog dialog);
  static bool RunBatchDialog(TBatFltSet &set);
};
