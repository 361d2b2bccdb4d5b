#pragma once
// What a pulse is measured by, worked out once: the reference pulse's trace
// at the amplitude the pulse is built with, and each capture's Ch#1 and Ch#2
// traces, right after it was sampled. Velocity and displacement are
// integrated sample by sample from the acceleration, and the peaks come from
// the same walk. The views, the status panel, the aborts, the export and the
// printed report read this record; none of them computes it, so what they
// show and judge does not depend on which views are ticked.
#include <array>
#include <cstdint>
#include <string>

#include "shock/core/shock_signals.h"
#include "shared/core/profile_table.h"

namespace qtx::shock {

struct ShockProgram;

// One trace: the acceleration of each sample (G) with the velocity (in/s)
// and displacement (mils, one-sided) integrated from it, whatever the units
// shown, and the largest absolute value of each.
struct PulseTrace {
  int first = 0, last = -1;  // the samples traced; none while last < first
  std::array<float, kRecordElements> accel{}, vel{}, disp{};
  float peakAccel = 0, peakVel = 0, peakDisp = 0;
  bool Empty() const { return last < first; }
};

// What the last capture was fired with: the setup and profile with the
// profile file's name, the test title and the accelerometer, the reference
// pulse at its amplitude with its peaks, the drive and its level code, and
// the sampling factor. A setup change or another profile opened since
// prepares the next capture; what is read of this one (the export) stays
// paired.
struct FiredPulse {
  bool fired = false;  // no capture yet since start-up
  TestSetupVector setup{};
  ProfileTable profile;
  std::string profileName, title, model, serial;
  std::array<double, kRecordElements> reference{};
  float referenceAmplitude = 0;
  float referenceAccel = 0, referenceVel = 0, referenceDisp = 0;
  std::array<std::int16_t, kRecordElements> drive{};
  std::int16_t driveLevelCode = 0;
  std::int16_t driveRange = 1;
  float sampleRateFactor = 0;
};

struct PulseAnalysis {
  // The Test Profile: the reference pulse at ReferenceAmplitude.
  PulseTrace reference;
  // The last capture's four-sample moving averages, both channels counted
  // from the Ch#1 zero level, each scaled by its own sensitivity and the
  // level fraction its gain converter was loaded with for the pulse that
  // was captured (kept here: the next setup change computes the fractions
  // of the next pulse). Ch#1's is InputLevelFraction; Ch#2's gain code is
  // set from its own sensitivity, so its fraction is read off that code.
  PulseTrace ch1, ch2;
  float inputLevelFraction = 0;
  float ch2InputLevelFraction = 0;
  FiredPulse firedWith;
};

// The pieces of a capture's scale that the traces need.
struct CaptureScale {
  int zero = 0;                  // converter counts of the Ch#1 zero line
  float inputLevelFraction = 0;  // of the pulse captured
  float sensitivity = 0;         // mV/g of the channel traced
  float sampleRateFactor = 1;
  float pulseWidthSamples = 0;  // after 9.1 pulse widths the integrals decay
};

// The reference pulse (80 = the peak) at `amplitude` G, samples 1 to 1023.
PulseTrace TraceReference(const std::array<double, kRecordElements>& pulse, float amplitude, float sampleRateFactor);
// Channel 1 or 2 of a capture, samples 3 to 1022; empty without a usable
// sensitivity or sampling factor.
PulseTrace TraceCapture(const std::array<std::int16_t, kIoElements>& io, int channel, const CaptureScale& scale);

// The amplitude in G that a pulse is built and judged with now: the setup's
// amplitude (m/s^2 turned into G in metric units), or the remote level while
// the remote override is on.
float PulseAmplitudeInG(const ShockProgram& p);
// ReferenceAmplitude from PulseAmplitudeInG, and the reference trace with
// its peaks (ReferenceAccel, ReferenceVel, ReferenceDisp) at it.
void TakePulseAmplitude(ShockProgram& p);
// The reference trace and peaks at the ReferenceAmplitude in force.
void AnalyseReference(ShockProgram& p);
// The capture just sampled in IoBuffer: the Ch#1 zero line (ResponseZero),
// the calibrated peak MeasuredPeakG, both channels' traces with the Ch#1
// peaks as MeasuredAccel, MeasuredVel and MeasuredDisp, the spectrum of the
// raw Ch#1 record (FftReal, FftImag), and what it was fired with.
void AnalyseCapture(ShockProgram& p);

}  // namespace qtx::shock
