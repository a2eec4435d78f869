#include "TWaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

// Only a GUI application has an override cursor; FSet remembers whether one was set, so the
// destructor restores only that.
TWaitCursor::TWaitCursor()
    : FSet(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
{
    if (FSet)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

TWaitCursor::~TWaitCursor()
{
    if (FSet)
        QGuiApplication::restoreOverrideCursor();
}
