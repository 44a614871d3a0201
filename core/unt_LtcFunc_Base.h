#pragma once
// Number sets, position masks, grids, ticket comparisons and counting routines.

#include "core/unt_CurLotDef.h"

class TLtcFuncBase {
 public:
};
