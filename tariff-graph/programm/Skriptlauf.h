// Tarifblick for scripts, without a window: --liste prints the bands, --export
// writes the chart as PNG or SVG. The exit code: 0 done, 1 the tariff could
// not be read (its message on stderr) or the file not written.
#pragma once

#include "tariff-graph/Tarifblickbefehl.h"
#include "tariff-graph/Tarifgrafik.h"

namespace tarimon::tarifgrafik {

int ohneFensterAusfuehren(Tarifgrafik& grafik, const Tarifblickbefehl& befehl);

} // namespace tarimon::tarifgrafik
