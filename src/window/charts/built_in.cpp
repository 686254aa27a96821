// The graphs built into the program: handed over before main, so that no module is looked for.

#include "window/charts/qt_charts.h"

namespace {

const bool handedOver = (dashwin::provideCharts(dashwin::qtCharts()), true);

} // namespace
