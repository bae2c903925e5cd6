#pragma once

namespace pulvane {

// The pulley geometry uses these two approximations, never pi itself; the machines' programs were
// always computed with them, so the contours must be too.
inline constexpr float piApprox = 3.1415f;
inline constexpr float twoPiApprox = 6.283f;

} // namespace pulvane
