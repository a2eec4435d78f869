/*
 * Guards and finishing steps for changes of stored measurements and devices, shared by the front
 * ends that edit them.
 */
#include "browse/StoredDataRules.h"

#include "core/Translation.h"
#include "database/DbWork.h"
#include "database/IDbUserInterface.h"
#include "database/TDbConnection.h"
#include "database/TDbVersioning.h"

bool RefusedDuringRun(TDbConnection& connection)
{
    IDbUserInterface& ui = connection.Ui();
    // With no run going on, nothing is shown and the change may go ahead.
    if (!ui.MeasurementInProgress())
        return false;
    ui.ShowMessage(mtWarning,
        TrText(QStringLiteral("Probíhá měření!")) + QStringLiteral("\r\n")
            + TrText(QStringLiteral("Před úpravou uložených dat musíš měření ukončit.")));
    return true;
}

void IncreaseDbVersion(TDbConnection& connection)
{
    TDbVersioning(connection.Ui()).IncreaseDbVersion(connection.ibtrHlavni);
}

void ChangeStoredData(TDbConnection& connection, const std::function<void()>& work)
{
    ChangeWork(connection.ibtrHlavni, work);
    // Reached only when ChangeWork returns: if it throws, the data version stays unchanged.
    IncreaseDbVersion(connection);
}
