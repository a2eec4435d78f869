#pragma once

#include <QString>

class QWidget;

// The wav file picked in the file dialog, which opens in the program folder;
// empty when cancelled or when the file is not there.
QString ChooseSoundFile(QWidget* parent);
// What a sound's label shows: the file name cut to maxLength characters, or
// "nevybráno" while no existing file is chosen.
QString SoundLabelText(const QString& fullPath, int maxLength);
