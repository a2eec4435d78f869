#pragma once

#include "locate/BearingObservation.h"
#include "locate/TransmitterEstimate.h"

#include <vector>

// The position of one transmitter from its observations.
//
// Each observation with a bearing is a line from the car's position in that
// direction, in a local metric frame. A line heard more than 10 dB below the
// strongest of its ten neighbours before and after it (in the order given,
// which is the order heard) came through a side lobe of a turning antenna
// and stays out. The first guess is the linear least-squares crossing of the
// lines, each weighted by the inverse square of a range guessed from its
// level. From there the estimate fits the bearings themselves (weighted
// least squares on the angle between each measured bearing and the bearing
// to the estimate, by Gauss-Newton steps), which unlike the linear crossing
// does not pull towards the car when the bearings are noisy. A line weighs
// by its level: 20 dB below the strongest, a third. Reflected bearings are
// set aside by robust reweighting (Huber, then Tukey's biweight, on
// residuals scaled by their median), and so are lines pointing away from
// the estimate. The used lines are fitted once more without robust weights;
// the 95 % ellipse is that fit's covariance taken from its own residuals
// (the sandwich form with each line's leverage, honest even where the level
// weights do not match the lines' true precision and where few lines pull
// the fit their way), scaled by 2·F(2, n−2), which tends to the chi-square
// 5.991 of two degrees of freedom and widens for few lines. Bearings set
// aside widen it further (their share, and the robust scale of all lines
// against the used ones' scatter): the used lines then look tidier than the
// bearings were. The quality is good only when few lines were set aside and
// the used ones scatter little.
//
// Lines that fix no point, or only a nearly parallel one, may all point
// ahead of the drive: when most main-lobe bearings agree on one direction
// (within 20 degrees, scattering 10 degrees at most), that direction points
// ahead of the drive rather than back, and the level of the main-lobe lines
// rises along the drive to its end (its least-squares slope against the
// order heard), the transmitter lies beyond the drive's end. The estimate then says so and
// gives that direction from the drive's end (the last observation), and no
// point that would look like an answer.
//
// Otherwise fewer than three usable lines, or lines that fix no point, give
// the level-weighted centre of the strongest observations instead (Kind says
// which). The work is linear in the observations.
TTransmitterEstimate LocateTransmitter(const std::vector<TBearingObservation>& observations);
