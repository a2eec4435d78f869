#pragma once

#include "settings/TNastaveni.h"

#include <QMainWindow>

// The main window: it owns the program's long-lived objects, loads the
// settings when it is created and saves them when it closes.
class TfHlavni : public QMainWindow
{
    Q_OBJECT

public:
    explicit TfHlavni(QWidget* parent = nullptr);

    TNastaveni& Nastaveni() { return FNastaveni; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The watch list follows the settings: it is loaded after them and saved
    // after them.
    void LoadSettings();
    void SaveSettings();
    void ApplyWindowBounds();

    TNastaveni FNastaveni;
};
