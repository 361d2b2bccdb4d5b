#pragma once
// English and metric units of the three programs. The factors are the ones
// the programs have always used; they are not exact inverses
// (0.0104 x 96.16 = 1.000064, 0.102 x 9.807 = 1.000314), and stored
// profiles were converted with them, so they stay as they are.
namespace qtx {

// One g in m/s^2 as the programs have always rounded it. Each use takes the
// precision its program always computed in; the float rounds as a float
// literal of the same digits does.
template <typename T>
inline constexpr T kMetresPerSecondSquaredPerG = static_cast<T>(9.807);

struct UnitFactors {
  double asd;           // g^2/Hz <-> (m/s^2)^2/Hz
  double acceleration;  // g <-> m/s^2
  double velocity;      // in/s <-> cm/s
  double displacement;  // mils <-> mm
};

inline constexpr UnitFactors kToMetric{96.16, kMetresPerSecondSquaredPerG<double>, 2.54, 0.0254};
inline constexpr UnitFactors kToEnglish{0.0104, 0.102, 0.3937, 39.37};
// The exact way back from kToMetric, for a program whose levels must come
// back as they were after Metric and English again.
inline constexpr UnitFactors kExactToEnglish{1 / 96.16, 1 / kMetresPerSecondSquaredPerG<double>, 1 / 2.54,
                                              1 / 0.0254};

// Decibels to nepers as the programs have always reckoned ln 10 / 20
// (0.1151...): tolerances, envelopes and pretest levels are computed with
// it. Those that always computed in single precision take it as a float.
inline constexpr double kNepersPerDb = 0.115;
// The way back, for the drive compression readout, as the programs have
// always rounded it (not the reciprocal of kNepersPerDb), in the precision
// of the program that reads it.
template <typename T>
inline constexpr T kDbPerNeper = static_cast<T>(8.688);

// Units codes of the programs' Units slot.
inline constexpr float kEnglishUnits = 0;
inline constexpr float kMetricUnits = 1;

// The factors that bring the programs' readings (always English: g, mils,
// in/s) into the units of a Units code, so that they compare with the
// system limits: none for English, the metric factors for metric, and
// nullptr for any other code, which compares nothing.
inline constexpr UnitFactors kUnchanged{1, 1, 1, 1};
inline const UnitFactors* ReadingFactors(float unitsCode) {
  if (unitsCode == kEnglishUnits) return &kUnchanged;
  if (unitsCode == kMetricUnits) return &kToMetric;
  return nullptr;
}

// Where the velocity, displacement and compression readouts stop, as their
// labels have always held them: velocity 999 in/s peak, displacement 9999 mils pk-pk,
// drive compression 70 dB (also the reading before any drive).
inline constexpr float kMaxVelocityReading = 999;
inline constexpr float kMaxDisplacementReading = 9999;
inline constexpr float kMaxCompressionDb = 70;

// A single-precision reading or setting times a factor, kept in single
// precision as the old programs computed it.
inline float Scaled(float value, double factor) { return static_cast<float>(value * factor); }

}  // namespace qtx
