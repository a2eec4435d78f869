/*
 * Creates line edits and combo boxes owned by the given parent, with object names taken from
 * Latin-1 C strings, so each control can be found by its name.
 */
#include "browse/widgets/NamedControls.h"

#include <QComboBox>
#include <QLineEdit>

QLineEdit* NewNamedEdit(QWidget* parent, const char* name, int maxLength)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(maxLength);
    return edit;
}

QComboBox* NewLetterCombo(QWidget* parent, const char* name, const QStringList& letters)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->addItems(letters);
    return combo;
}
