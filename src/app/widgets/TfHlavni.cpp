#include "TfHlavni.h"

#include "core/ErrorLog.h"
#include "core/Translation.h"

#include <QCloseEvent>
#include <exception>

namespace {
constexpr int kDesignedWidth = 1200;
constexpr int kDesignedHeight = 800;
constexpr int kKeepBound = -1;

int BoundOr(int stored, int designed)
{
    return stored == kKeepBound ? designed : stored;
}
}

TfHlavni::TfHlavni(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName("fHlavni");
    resize(kDesignedWidth, kDesignedHeight);
    LoadSettings();
    setWindowTitle(TrText("Skarvo ver. ") + SKARVO_VERSION_TEXT);
}

void TfHlavni::LoadSettings()
{
    FNastaveni.Load();
    ApplyWindowBounds();
}

void TfHlavni::ApplyWindowBounds()
{
    const TWindowBounds& bounds = FNastaveni.WindowBounds;
    move(BoundOr(bounds.Left, x()), BoundOr(bounds.Top, y()));
    resize(BoundOr(bounds.Width, width()), BoundOr(bounds.Height, height()));
}

void TfHlavni::SaveSettings()
{
    FNastaveni.WindowBounds = { x(), y(), width(), height() };
    if (FNastaveni.Save())
        return;
    try {
        WriteErrorLog(QStringLiteral("Nastavení se nepodařilo uložit do souboru \"%1\".")
                          .arg(TNastaveni::SettingsFilePath()));
    } catch (const std::exception&) {
        // Nothing more can be done while the program closes.
    }
}

void TfHlavni::closeEvent(QCloseEvent* event)
{
    SaveSettings();
    event->accept();
}
