/*
 * Progress dialog for putting points onto the map, built so the user cannot dismiss it. The window
 * gets only a title-bar hint, close requests are ignored and every key press is swallowed. The
 * code doing the work updates pbPrubeh and has to end the dialog itself.
 */
#include "TfNalezeneDoMapy.h"

#include "core/Translation.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

TfNalezeneDoMapy::TfNalezeneDoMapy(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , pbPrubeh(new QProgressBar(this))
{
    setObjectName(QStringLiteral("TfNalezeneDoMapy"));
    setWindowTitle(TrText(QString::fromUtf8("Přidávání bodů do mapy...")));
    auto* label = new QLabel(TrText(QString::fromUtf8("Přidávám body do mapy ...")), this);
    label->setObjectName(QStringLiteral("lblInfo"));
    pbPrubeh->setObjectName(QStringLiteral("pbPrubeh"));
    pbPrubeh->setMinimumWidth(300);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(pbPrubeh);
}

void TfNalezeneDoMapy::closeEvent(QCloseEvent* event)
{
    // Ignoring the event refuses every close request that arrives as a close event, including one
    // from the title bar.
    event->ignore();
}

void TfNalezeneDoMapy::keyPressEvent(QKeyEvent* event)
{
    // Esc would reject the dialog.
    event->accept();
}
