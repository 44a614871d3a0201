#include "core/unt_CurLotDef.h"

TBinChipF CurChipF;
TBinChipD CurChipD;
