#pragma once

#include "glyphmill/engraving_writer.hpp"

#include <span>
#include <string>

namespace glyphmill {

// A picture of the engraving program as SVG, seen from above, one program unit to the millimetre
// (print it 1:1): the moves at engraving depth as solid lines, the lifted travel thin and dashed.
std::string drawProgramSvg(std::span<const EngravingPoint> points);

} // namespace glyphmill
