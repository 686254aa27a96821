// The entry of the dashwell_charts module: the program resolves it by name after loading it.

#include "window/charts/qt_charts.h"

extern "C" __attribute__((visibility("default"))) dashwin::Charts* dashwell_charts() {
    return dashwin::qtCharts();
}
