#pragma once
// How long a test has run, measured on the monotonic clock (Clock::
// MonotonicSeconds), so that midnight or a wall clock set back changes
// nothing. Plain data: a program keeps one in its run state and passes the
// current monotonic reading to every call.
//
// A test runs in segments. A segment begins at a start, a restart, or
// whatever else a program counts from (an entry into full test). A pause
// folds the time run so far into the banked seconds and the clock stands
// still until the next restart or start; a stop only stops
// counting, and the reading then goes on growing from the segment's
// beginning, as the old programs computed it (they showed it only while
// counting).
namespace qtx {

class TestClock {
 public:
  // Counting from `now` on top of what earlier segments banked (a start after
  // a pause keeps that time; Clear drops it).
  void Start(double now);
  // Counting from `now`; a clock that was counting banks its time first, so
  // a restart of a running test loses nothing.
  void Restart(double now);
  // The segment begins again at `now` without banking what it had run.
  void CountFrom(double now) { segmentStart_ = now; }
  void Stop() { counting_ = false; }
  // Folds the time run so far into the bank and stands still; a clock that
  // is not counting is left as it is (a held pause line repeats every tick).
  void Pause(double now);
  // Drops the banked time (abort, end of test). A clock that stands still
  // after a pause keeps showing its reading until it counts again.
  void Clear() { banked_ = 0; }

  bool Counting() const { return counting_; }
  // The test's elapsed seconds: banked time plus the current segment.
  double Seconds(double now) const;
  // Seconds since the current segment began: the grace periods that protect
  // a drive ramping up after a start or restart count on this.
  double SegmentSeconds(double now) const { return now - segmentStart_; }
  double Banked() const { return banked_; }

 private:
  double segmentStart_ = 0;
  double banked_ = 0;
  double heldReading_ = 0;
  bool counting_ = false;
  bool held_ = false;
};

}  // namespace qtx
