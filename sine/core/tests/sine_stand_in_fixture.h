#pragma once
// A sine program at power-on against the stand-in card library and its
// simulated shaker (suspension at 5 Hz, a dip at 300 Hz, a resonance at
// 800 Hz), out of demo mode as System > Base Address leaves it, with an
// independent meter that reads Ch#1 from the card's own detector.
#include <cmath>
#include <cstdint>

#include "shared/testing/stand_in_program.h"
#include "sine/core/sine_core.h"

namespace qtx::sine {

// Ch#1's peak acceleration in g from raw detector readings, taken by the
// test itself between passes: the mean of a few, as a meter settles.
inline double MeterG(SineProgram& p) {
  constexpr double kPi = 3.14159265358979323846;
  // The stand-in's documented scale: 10 mV/g on Ch#1's path of 1.0, input
  // full scale 2048 codes either side at gain code x 10 V / 4096, and a
  // detector that reads 2/pi of the peak above 2047.
  constexpr double kCodesPerGTimesGain = 0.010 * 2048.0 * 4096.0 / 10.0;
  constexpr int kReadings = 8;
  double sum = 0;
  for (int i = 0; i < kReadings; ++i) {
    std::int16_t reading = 0, word = 0;
    p.io.card->NEWINPUT(p.card.CardHandle - 1, 0, reading, word);
    sum += reading - 2047;
  }
  const double peakCodes = sum / kReadings * kPi / 2;
  return peakCodes * std::floor(p.card.InputGainWord[1]) / kCodesPerGTimesGain;
}

class SineStandIn : public testing_support::StandInProgram<SineProgram> {
 protected:
  // Power-on with no calibration file, its box cancelled.
  void PowerOn() override {
    p.io.paths.calibrationFile = "/nonexistent/QTX16Cal.Dat";
    dialogs.messageAnswers.push_back(MsgAnswer::Cancel);
    StartController(p);
  }

  void Pass() {
    clock.Advance(p.loop.periodMs / 1000.0);
    OnUpdateTimer(p);
    p.taken.RunAll(p);
  }

  // The meter's reading over the level the profile asks for now.
  double LevelRatio() { return MeterG(p) / (p.live.ProfileAccel * p.run.LevelFactor); }
};

}  // namespace qtx::sine
