/* The filter and function plug-in interface shared by the program and its plug-ins.
 *
 * Plain C: every export is extern "C", strings are UTF-8 and zero-terminated, and no
 * memory crosses the boundary to be freed on the other side. A string a plug-in returns
 * stays valid until its next call (the text of GetSomeStatVal until it is unloaded);
 * the program copies it at once. Records the program fills for a plug-in and records a
 * plug-in fills for the program are owned by their caller and filled through the
 * call-backs they carry.
 *
 * A plug-in exports QelPluginApiVersion returning QEL_PLUGIN_API_VERSION; the program
 * refuses a library without it or with another version. Build plug-ins with hidden
 * visibility and -Wl,-Bsymbolic so that two loaded copies keep their own globals.
 */
#ifndef QEL_FILTER_DLL_API_H
#define QEL_FILTER_DLL_API_H

#include <stdint.h>

#define QEL_PLUGIN_API_VERSION 1

#if defined(__GNUC__)
#define QEL_PLUGIN_EXPORT __attribute__((visibility("default")))
#else
#define QEL_PLUGIN_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The lottery record, field by field. LotteryName stays valid while the program runs. */
typedef struct QelLotteryInfo {
  int32_t LotteryId;
  const char *LotteryName;
  int32_t RedCount;
  int32_t RedMin;
  int32_t RedMax;
  int32_t BlueCount;
  int32_t BlueMin;
  int32_t BlueMax;
  int32_t Reserved;
} QelLotteryInfo;

/* A ticket: bitmask form (bytes 0-4 reds, 5-6 blues) or number form (six reds ascending,
 * then the blue). */
typedef struct QelBinChip {
  uint8_t b[7];
} QelBinChip;

/* The program's debug record of one ticket. The plug-in reads Name, adds rows and text
 * through the call-backs and sets the counts; Host is the program's own record. */
typedef struct QelDebugResult {
  void *Host;
  const char *Name;
  void (*SetText)(void *host, const char *text);
  /* State: 0 satisfied, 1 violated, 2 violated also the second range. */
  void (*AddRow)(void *host, const char *text, const char *value, int32_t state);
  int32_t Errors;
  int32_t SupErrors;
  int32_t Total;
} QelDebugResult;

/* The sample set of a batch aide, owned by the plug-in. The program fills the plain
 * fields and hands every chosen ticket to AddCode(Plugin, ticket text, bitmask ticket). */
typedef struct QelBatFltSet {
  void *Plugin;
  void (*AddCode)(void *plugin, const char *text, const QelBinChip *chip);
  int32_t DeleteSup;
  int64_t OverlayRate; /* fraction in ten-thousandths: 10000 = 100 % */
  char FirstIssue[32];
  char LastIssue[32];
} QelBatFltSet;

/* Common call-back of the program: Code 2001-2013, Text, P (a text for codes 2001 and
 * 2002), N (help context). The answer stays valid until the next call. */
typedef const char *(*QelCommCallFunc)(int32_t code, const char *text, const void *p, int32_t n);
/* Batch-condition call-back: 1 when the user confirmed and the set was filled. */
typedef int32_t (*QelBatFltCondFunc)(QelBatFltSet *set);

/* Exports of a filter plug-in (each looked up by name; a missing one disables only what
 * needs it). Booleans are int32_t 0/1. */
typedef int32_t (*QelPluginApiVersionProc)(void);
typedef const char *(*QelTextProc)(void);
typedef void (*QelFltSetChipProc)(const QelBinChip *chip);
typedef int32_t (*QelFltExecuteProc)(const char *betText);
typedef void (*QelFltDebugProc)(QelDebugResult *result, const char *betText, int32_t showAll);
typedef int32_t (*QelFltOpenProc)(void *appWindow);
typedef int32_t (*QelFltPrepareProc)(void);
typedef void (*QelSetFilterStrProc)(const char *condition);
typedef void (*QelSetCommCallFuncProc)(QelCommCallFunc func);
typedef void (*QelBatFltCondFuncProc)(QelBatFltCondFunc func);
typedef void (*QelSetCurLotInfoProc)(const QelLotteryInfo *info);
typedef const char *(*QelGetSomeStatValProc)(int32_t index, const char *items,
                                             const char *condition);
/* Old entry points, looked up only when FltExecute is missing. */
typedef int32_t (*QelOldExecuteProc)(const char *betText);
typedef const char *(*QelOldDebugProc)(const char *betText, int32_t showAll);
/* Function plug-ins: RunApp(bet-list file path, application window). */
typedef void (*QelRunAppProc)(const char *chipFile, void *appWindow);

#ifdef __cplusplus
}
#endif

#endif
