#pragma once

#include <QImage>
#include <QString>

// One language of the language list: its file and the name and icon from
// the file's INFO row.
struct TLngFile
{
    QString LngPath;
    QString LngName;
    // 16 x 16, or null when the file has none.
    QImage LngBmp;
};
