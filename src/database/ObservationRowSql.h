#pragma once

#include "database/ObservationClusters.h"

#include <QString>
#include <cstdint>

class TFbStatement;

// The column list and values of an observation insert: "INSERT INTO <table>" + this.
extern const QString kObservationColumns;

// Binds a row to that insert, texts cut to their columns.
void BindObservation(TFbStatement& statement, int64_t macId, const TObservationRow& row);
// An observation row of a query; its level from levelColumn.
TObservationRow ObservationOf(const TFbStatement& query, const QString& levelColumn = QStringLiteral("z_level"));
