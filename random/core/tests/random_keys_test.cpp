/*
 * Checks the single-letter keyboard commands. Each listed key, in capitals and in lower case, must
 * run its command, and every other key must leave run state, settings, dialogs and plot untouched.
 * Each case starts a settled program, runs its before step to reach a state where the command can
 * act, clears the plot records, feeds the key through HandleKeyCommand and then asks its done
 * predicate. The two cases for a letter usually check different sides of one effect, such as run
 * state for one and the window for the other.
 */
#include <gtest/gtest.h>

#include <functional>

#include "random/core/tests/random_core_fixture.h"
#include "random/core/window_names.h"

namespace qtx::random {
namespace {

// One parametrised case: the key, a readable name used by PrintTo, a setup step, and the predicate
// that must hold after the key.
struct KeyCase {
  char key;
  const char* what;
  // Brings the program into a state where the key's command shows.
  std::function<void(CoreProgram&)> before;
  std::function<bool(CoreProgram&)> done;
};

// Lets gtest print a failing case as the quoted key and its name.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << "'" << c.key << "' " << c.what; }

void Nothing(CoreProgram&) {}
void Running(CoreProgram& c) { HandleCommand(c.p, names::kCmdStart); }
void Paused(CoreProgram& c) {
  HandleCommand(c.p, names::kCmdStart);
  HandleCommand(c.p, names::kRunPause);
}
void Held(CoreProgram& c) { HandleCommand(c.p, names::kCmdHold); }
// Sets a nonzero average count directly, so the clear command has something to reset to 0.
void WithAverages(CoreProgram& c) { c.p.run.LoopCount = 7; }

bool IsRunning(CoreProgram& c) { return TestUnderWay(c.p); }
// Stopped needs both no test under way and a ticked Stop item; the pause cases expect this same
// state.
bool IsStopped(CoreProgram& c) { return !TestUnderWay(c.p) && c.Ticked(names::kRunStop); }

class KeyTable : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyTable, KeyRunsItsCommand) {
  const KeyCase& tc = GetParam();
  CoreProgram c;
  c.StartSettled();
  tc.before(c);
  // Clearing the records here means the redraw cases count only the Clear that the key itself
  // caused.
  c.surface.ClearRecords();
  HandleKeyCommand(c.p, static_cast<std::int16_t>(tc.key));
  EXPECT_TRUE(tc.done(c));
}

// The zoom cases expect one step from the settled value of 3 to either 2 or 4, so the letter's
// case alone decides the direction.
INSTANTIATE_TEST_SUITE_P(
    Random, KeyTable,
    ::testing::Values(
        KeyCase{'S', "start", Nothing, IsRunning}, KeyCase{'s', "start", Nothing, IsRunning},
        KeyCase{'A', "abort", Running, IsStopped}, KeyCase{'a', "abort", Running, IsStopped},
        KeyCase{'O', "stop", Running, IsStopped}, KeyCase{'o', "stop", Running, IsStopped},
        KeyCase{'P', "pause", Running, IsStopped}, KeyCase{'p', "pause", Running, IsStopped},
        KeyCase{'R', "restart", Paused, IsRunning}, KeyCase{'r', "restart", Paused, IsRunning},
        KeyCase{'F', "full test", Running, [](CoreProgram& c) { return AtFullLevel(c.p); }},
        KeyCase{'f', "full test", Running, [](CoreProgram& c) { return c.Red(names::kCmdFullTest); }},
        KeyCase{'H', "hold", Nothing, [](CoreProgram& c) { return !c.p.run.EqualizeOn; }},
        KeyCase{'h', "hold", Nothing, [](CoreProgram& c) { return c.Ticked(names::kRunHold); }},
        KeyCase{'E', "equalize", Held, [](CoreProgram& c) { return c.p.run.EqualizeOn; }},
        KeyCase{'e', "equalize", Held, [](CoreProgram& c) { return c.Red(names::kCmdEqual); }},
        KeyCase{'C', "clear averages", WithAverages, [](CoreProgram& c) { return c.p.run.LoopCount == 0; }},
        KeyCase{'c', "clear averages", WithAverages, [](CoreProgram& c) { return c.p.run.LoopCount == 0; }},
        KeyCase{'T', "next channel", Nothing, [](CoreProgram& c) { return c.p.run.DisplayChannel == 2; }},
        KeyCase{'t', "next channel", Nothing, [](CoreProgram& c) { return c.Caption(names::kLblChannel) == "CH#2"; }},
        KeyCase{'J', "redraw", Nothing, [](CoreProgram& c) { return c.surface.Count(DrawRecord::Kind::Clear) == 1; }},
        KeyCase{'j', "redraw", Nothing, [](CoreProgram& c) { return c.surface.Count(DrawRecord::Kind::Clear) == 1; }},
        KeyCase{'W', "origin", Nothing,
                [](CoreProgram& c) {
                  // The origin box must have the title Origin, and its text must begin with the
                  // fixed sentence; rfind at position 0 tests only the prefix.
                  const ShownBox* box = c.dialogs.LastMessage();
                  return box && box->title == "Origin" &&
                         box->text.rfind("This product was designed and manufactured by Tavrin Oskel, Inc, ", 0) == 0;
                }},
        KeyCase{'w', "origin", Nothing, [](CoreProgram& c) { return c.dialogs.LastMessage() != nullptr; }},
        // The zoom keys compare case-sensitively: capitals zoom in.
        KeyCase{'X', "x zoom in", Nothing, [](CoreProgram& c) { return c.p.setup[XZoom] == 2; }},
        KeyCase{'x', "x zoom out", Nothing, [](CoreProgram& c) { return c.p.setup[XZoom] == 4; }},
        KeyCase{'Y', "y zoom in", Nothing, [](CoreProgram& c) { return c.p.setup[YZoom] == 2; }},
        KeyCase{'y', "y zoom out", Nothing, [](CoreProgram& c) { return c.p.setup[YZoom] == 4; }}));

// Sends a mixed set of unbound keys against a running test: other letters, a digit, a space,
// control codes, zero, a negative value and values beyond one byte.
TEST(RandomKeys, OtherKeysDoNothing) {
  CoreProgram c;
  c.StartSettled();
  HandleCommand(c.p, names::kCmdStart);
  // The whole run state is copied, but afterwards only the drive and level phases, equalize and
  // the displayed channel are compared.
  const RunState before = c.p.run;
  const TestSetupVector setup = c.p.setup.TestSetup;
  c.surface.ClearRecords();
  for (const int key : std::initializer_list<int>{'B', 'd', 'G', 'q', 'Z', 'z', '1', ' ', '\r', 27, 0, -5, 200, 1000}) {
    HandleKeyCommand(c.p, static_cast<std::int16_t>(key));
  }
  EXPECT_EQ(c.p.run.Run.phase.drive, before.Run.phase.drive);
  EXPECT_EQ(c.p.run.Run.phase.level, before.Run.phase.level);
  EXPECT_EQ(c.p.run.EqualizeOn, before.EqualizeOn);
  EXPECT_EQ(c.p.run.DisplayChannel, before.DisplayChannel);
  EXPECT_EQ(c.p.setup.TestSetup, setup);
  EXPECT_TRUE(c.dialogs.shown.empty());
  // With no dialog shown and no plot record, no key asked anything or drew anything.
  EXPECT_TRUE(c.surface.records.empty());
}

}  // namespace
}  // namespace qtx::random
