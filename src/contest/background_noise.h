#pragma once
// The band's background noise: the two recordings it is played from, and whether it plays.

#include <QString>

namespace contest {

struct BackgroundNoise {
    QString noiseLow = QString("Data/low.wav"), noiseHigh = QString("Data/hig.wav");
    bool noiseOn = false;
};

} // namespace contest
