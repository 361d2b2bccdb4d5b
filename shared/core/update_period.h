#pragma once
// The period of a program's update timer (the random control tick, the sine
// run loop's pass) from its Update Rate setting.

namespace qtx {

// 1000 / rate in ms, rounded half to even. A rate that gives no period (0,
// negative, not a number, infinite) keeps lastGoodMs, at least 1 ms; a
// rate so high that the period rounds below 1 ms gives 1 ms.
int UpdatePeriodMs(float updateRate, int lastGoodMs);

}  // namespace qtx
