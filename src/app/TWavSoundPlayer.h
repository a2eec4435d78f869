#pragma once

#include "measurement/ISoundPlayer.h"

// Plays each sound on a short-lived thread of its own (TWavVlakno).
class TWavSoundPlayer final : public ISoundPlayer
{
public:
    void Play(const QString& wavPath) override;
};
