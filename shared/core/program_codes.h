#pragma once
// Codes that more than one program keeps in its settings or run state, each
// with the one meaning it has wherever it appears. A program's own codes stay
// in its state header; the units codes are in units.h, the plot background's
// in shared/plot/plot_background.h.
#include <cstdint>

namespace qtx {

// The ControlMode codes of the programs that average or track extremes;
// Manual is also that of a program with its own Automatic.
inline constexpr float kManualControl = 1;
inline constexpr float kAverageControl = 2;
inline constexpr float kExtremalControl = 3;

// The role of a channel (Ch1Control to Ch4Control), where a program has one.
inline constexpr float kMonitorChannel = 1;
inline constexpr float kControlChannel = 2;

// The SoftwareRemote slot: the remote-command file is read while it is on.
inline constexpr float kRemoteFileOn = 1;

// An XZoom of 0 was never set by a menu; a frequency plot draws it at its
// widest frequency axis and stores that.
inline constexpr float kZoomNotSet = 0;

// PrintColorMode: in colour or in monochrome; never chosen prints as
// monochrome.
enum class PrintColor : std::int16_t { kNotChosen, kMonochrome, kColors };

}  // namespace qtx
