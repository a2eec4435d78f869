/*
 * Sets up the export progress dialog with its object name, translated title and first info line,
 * the log hidden; KeepResponsive is passed on to TLongWorkScope.
 */
#include "exchange/widgets/TfExportDat.h"

#include "core/Translation.h"
#include "core/widgets/TLongWorkScope.h"

TfExportDat::TfExportDat(QWidget* parent)
    : TfCmdDlg(parent)
{
    setObjectName(QStringLiteral("fExportDat"));
    setWindowTitle(TrText(QStringLiteral("Export dat...")));
    TfCmdDlg::SetInfoText(TrText(QStringLiteral("Exportuji naměřená data ...")));
    TfCmdDlg::SetLogVisible(false);
}

void TfExportDat::KeepResponsive()
{
    TLongWorkScope::KeepResponsive();
}
