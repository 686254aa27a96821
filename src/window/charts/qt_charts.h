#pragma once
// The graphs drawn with Qt Charts: what the dashwell_charts module makes, and what the programs
// with the graphs built in (the window tests, the window benchmarks) hand over at start.

#include "window/charts.h"

namespace dashwin {

Charts* qtCharts();
// A drill's staircase plot (charts/staircase_plot.cpp).
std::unique_ptr<StaircasePlot> qtStaircasePlot(QWidget* parent);

} // namespace dashwin
