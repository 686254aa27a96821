#pragma once
// How the window writes a station's drawn strength: its signal-to-noise ratio in dB, the tone's
// power over the noise power in a 500 Hz band at the receiver's input.

#include <QString>

#include <optional>

namespace dashwin {

// 12.34 → "+12,3 дБ", -3 → "−3,0 дБ".
QString snrText(double db);
// The tooltip that tells the strength of a station ("" when none was drawn: a clean band).
QString snrToolTip(std::optional<double> db);

} // namespace dashwin
