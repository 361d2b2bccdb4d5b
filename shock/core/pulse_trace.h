#pragma once
// The traces of the time-axis views as numbers: the acceleration of each
// point and the velocity and displacement integrated from it, sample by
// sample, with the peaks that the status panel, the aborts and the report
// read. The drawing of a view follows the same walk through its segments.
#include <functional>

#include "shock/core/shock_program.h"

namespace qtx::shock {

// One point of a trace: the previous and the new value of each quantity
// (G, in/s, mils), so that a drawer can join them with segments.
struct TraceSegment {
  int sample = 0;
  float prevAccel = 0, accel = 0;
  float prevVel = 0, vel = 0;
  float prevDisp = 0, disp = 0;
};
using SegmentSink = std::function<void(const TraceSegment&)>;

// The Test Profile view's trace: the reference pulse at the current
// amplitude, into ReferenceAccel, ReferenceVel and ReferenceDisp.
void TraceTestProfile(ShockProgram& p, const SegmentSink& sink = {});
// A response view's trace of channel 1 or 2 (four-sample moving average of
// the capture), into MeasuredAccel, MeasuredVel and MeasuredDisp. Before the
// first equalisation in automatic control, or without a usable sensitivity,
// there is no trace and the measured peaks are 0. Returns whether it traced.
bool TraceResponse(ShockProgram& p, int channel, const SegmentSink& sink = {});

}  // namespace qtx::shock
