#pragma once

#include "ISoundPlayer.h"

// Plays each sound on a thread of its own (TWavVlakno).
class WavSoundPlayer : public ISoundPlayer
{
public:
    void Play(const QString& wavPath) override;
};
