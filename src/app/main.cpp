#include "app/widgets/TfHlavni.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Skarvo");
    QApplication::setApplicationDisplayName("Skarvo");
    TfHlavni window;
    window.show();
    return app.exec();
}
