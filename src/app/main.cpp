#include "core/Translation.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(TrText("Skarvo ver. ") + SKARVO_VERSION_TEXT);
    window.show();
    return app.exec();
}
