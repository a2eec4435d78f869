/*
 * Plays one sound file on a worker thread. Start refuses a path that is not a file, then ties the
 * thread's finished signal to deleteLater before starting it, so the object frees itself. On the
 * worker, run loads the file into a QSoundEffect and plays it once loading reports Ready. It keeps
 * a local QEventLoop running until playback stops, loading fails or kLongestSoundMs elapses.
 */
#include "TWavVlakno.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

namespace {
// A sound that never reports its end (a stuck audio back end) still ends its thread.
constexpr int kLongestSoundMs = 60000;
}

TWavVlakno* TWavVlakno::Start(const QString& FHraj)
{
    if (!QFileInfo(FHraj).isFile())
        return nullptr;
    auto* thread = new TWavVlakno(FHraj);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
    return thread;
}

TWavVlakno::TWavVlakno(const QString& FHraj)
    : FHraj(FHraj)
{
}

void TWavVlakno::run()
{
    if (QMediaDevices::defaultAudioOutput().isNull())
        return;
    QEventLoop loop;
    QSoundEffect effect;
    bool started = false;
    const auto follow = [&] {
        switch (effect.status()) {
        case QSoundEffect::Ready:
            if (!started) {
                started = true;
                effect.play();
            }
            break;
        case QSoundEffect::Error:
            loop.quit();
            break;
        default:
            break;
        }
    };
    connect(&effect, &QSoundEffect::statusChanged, &loop, follow);
    connect(&effect, &QSoundEffect::playingChanged, &loop, [&] {
        if (!effect.isPlaying())
            loop.quit();
    });
    QTimer::singleShot(kLongestSoundMs, &loop, &QEventLoop::quit);
    effect.setSource(QUrl::fromLocalFile(FHraj));
    // Loading may finish or fail before the loop runs, so no later signal reports that status;
    // checking it once by hand covers that case.
    follow();
    if (effect.status() != QSoundEffect::Error)
        loop.exec();
}
