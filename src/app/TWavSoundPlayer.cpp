/*
 * Plays a sound by passing its path straight to TWavVlakno::Start.
 */
#include "TWavSoundPlayer.h"

#include "measurement/TWavVlakno.h"

void TWavSoundPlayer::Play(const QString& wavPath)
{
    TWavVlakno::Start(wavPath);
}
