/*
 * Passes each sound path to TWavVlakno::Start, which plays it.
 */
#include "WavSoundPlayer.h"

#include "TWavVlakno.h"

void WavSoundPlayer::Play(const QString& wavPath)
{
    TWavVlakno::Start(wavPath);
}
