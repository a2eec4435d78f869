#pragma once

#include <QDate>
#include <QWidget>
#include <optional>

class QCheckBox;
class QDateEdit;

// A date picker with a tick box: the date counts only while ticked.
class TCheckedDatePicker : public QWidget
{
    Q_OBJECT

public:
    explicit TCheckedDatePicker(QWidget* parent = nullptr);

    std::optional<QDate> Value() const;
    // A date ticks the box; no date unticks it and keeps the shown date.
    void SetValue(const std::optional<QDate>& value);

    QCheckBox* chkChecked;
    QDateEdit* dtpDate;
};
