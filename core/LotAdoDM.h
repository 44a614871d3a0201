#pragma once
// The program's data module over the draw database "qel.db".

#include "core/AdoBaseDM.h"

class TdmLottery : public TdmAdoBase {
 public:
  // Opens the database file named by the connection string (ConnectionString of the
  // start-up environment). A missing file is created with the schema of
  // "Data/qel.sql" in the program folder, in one transaction; a schema that fails
  // leaves no file behind. False (with LastError) on any failure.
  bool OpenDatabase(const QString &connectionString);

  // The schema script; the program folder's "Data/qel.sql" unless set.
  QString SchemaFile;
};

// The one data module, created by the main window; null until then.
extern TdmLottery *dmLottery;
