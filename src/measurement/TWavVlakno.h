#pragma once

#include <QString>
#include <QThread>

// Plays one WAV file once on a thread of its own, so a sound never blocks the
// window and several sounds may overlap. The thread deletes itself when the
// sound is over; failures (no file, no audio device, a broken file) are
// ignored.
class TWavVlakno : public QThread
{
    Q_OBJECT

public:
    // Starts the thread; nullptr (and no thread) when the file does not exist.
    static TWavVlakno* Start(const QString& FHraj);

protected:
    void run() override;

private:
    explicit TWavVlakno(const QString& FHraj);

    const QString FHraj;
};
