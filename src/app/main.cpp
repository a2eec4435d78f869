#include "app/widgets/TSkarvoApplication.h"
#include "app/widgets/TfHlavni.h"
#include "core/ProgramFolder.h"

int main(int argc, char** argv)
{
    TSkarvoApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Skarvo"));
    QApplication::setApplicationDisplayName(QStringLiteral("Skarvo"));
    PrepareProgramFolder();
    TfHlavni window;
    if (window.StartFailed())
        return window.StartExitCode();
    window.show();
    return app.exec();
}
