#pragma once

#include "TWatchRlanDevice.h"

#include <QString>

// The fields of the add/edit dialog of the watch list, as texts.
struct TWatchDialogTexts
{
    QString Mac; // one or more lines
    QString Ssid;
    QString RadioName;
    QString Freq;
    QString Souradnice;          // point: "latitude; longitude"
    QString CasZachyceni;        // catch time, system date-time format
    QString SouradniceZachyceni; // catch position: "latitude; longitude", signed
    QString Level;
    QString Poznamka;
};

// The dialog filled from an entry for editing.
TWatchDialogTexts WatchDialogTextsOf(const TWatchRlanDevice& device);

// Why "Uložit" refuses the texts; empty when they can be saved.
QString WatchDialogRefusal(const TWatchDialogTexts& texts);

// For a new entry: a single MAC line takes the point coordinates along
// ("MAC;coordinates"), so the line carries its position.
QString MacTextWithPosition(const TWatchDialogTexts& texts);
