/*
 * Pushes the wait cursor on construction and pops it on destruction; copying is deleted so each
 * push has exactly one pop.
 */
#pragma once

#include <QCursor>
#include <QGuiApplication>

// The hourglass while the object lives.
class TBusyCursor
{
public:
    TBusyCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~TBusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;
};
