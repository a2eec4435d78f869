#include "app/widgets/TSkarvoApplication.h"
#include "app/widgets/TfHlavni.h"
#include "core/ProgramFolder.h"
#include "localisation/LngFiles.h"

int main(int argc, char** argv)
{
    TSkarvoApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Skarvo"));
    QApplication::setApplicationDisplayName(QStringLiteral("Skarvo"));
    // A language file is a database, whose bytes change whenever it is read.
    PrepareProgramFolder([](const QString& path) {
        return path.endsWith(QStringLiteral(".lng")) ? LngContentChecksum(path) : FileChecksum(path);
    });
    TfHlavni window;
    if (window.StartFailed())
        return window.StartExitCode();
    window.show();
    return app.exec();
}
