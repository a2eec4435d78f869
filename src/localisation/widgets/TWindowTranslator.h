#pragma once

#include <QObject>
#include <QString>

class QWidget;
class TLngTable;
class TLocalizator;

// Puts the selected language's rows onto windows: every property row of the
// window's components sets a caption, hint, combo or list line, menu item,
// page, list column or status panel. Only these text properties are set,
// whatever else a row names. Installed on the application it translates
// each window when it is first shown in a language, so every dialog opens
// translated. A row that cannot be applied is logged and skipped.
class TWindowTranslator : public QObject
{
    Q_OBJECT

public:
    explicit TWindowTranslator(const TLocalizator& engine, QObject* parent = nullptr);

    // Translates the window that holds the control.
    void WinControl_Translate(QWidget* control);
    // Back to Czech: sets the Czech texts of the rows of a language that was
    // selected before.
    void WinControl_RestoreOriginals(QWidget* control, const TLngTable& table);
    QString LastError() const { return FLastError; }

    // Applies one row's value by its property path; false when the path
    // reaches nothing.
    static bool ApplyLngData(QObject* component, const QString& propertyName, const QString& value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplyRows(QWidget* control, const TLngTable& table, bool originals);

    const TLocalizator& FEngine;
    QString FLastError;
};
