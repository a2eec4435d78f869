/*
 * Pairs a tick box with a calendar date edit. The box's toggled signal drives the edit's enabled
 * state, so the date is editable only while the box is ticked. The edit starts at today's date,
 * disabled, to match the unticked box.
 */
#include "browse/widgets/TCheckedDatePicker.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>

TCheckedDatePicker::TCheckedDatePicker(QWidget* parent)
    : QWidget(parent)
    , chkChecked(new QCheckBox(this))
    , dtpDate(new QDateEdit(QDate::currentDate(), this))
{
    chkChecked->setObjectName(QStringLiteral("chkChecked"));
    dtpDate->setObjectName(QStringLiteral("dtpDate"));
    dtpDate->setCalendarPopup(true);
    dtpDate->setEnabled(false);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(chkChecked);
    layout->addWidget(dtpDate, 1);
    connect(chkChecked, &QCheckBox::toggled, dtpDate, &QWidget::setEnabled);
}

std::optional<QDate> TCheckedDatePicker::Value() const
{
    if (!chkChecked->isChecked())
        return std::nullopt;
    return dtpDate->date();
}

void TCheckedDatePicker::SetValue(const std::optional<QDate>& value)
{
    // setChecked fires toggled on a change, which also enables or disables the date edit.
    chkChecked->setChecked(value.has_value());
    if (value)
        dtpDate->setDate(*value);
}
