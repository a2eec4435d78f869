#pragma once

#include <QString>

// Plays a WAV file once without blocking the caller; a missing file or a
// missing audio device plays nothing.
class ISoundPlayer
{
public:
    virtual ~ISoundPlayer() = default;
    virtual void Play(const QString& wavPath) = 0;
};
