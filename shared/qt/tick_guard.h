#pragma once
// Keeps a program's periodic work (a control tick, a loop pass, a pulse
// timer) from running inside itself.
//
// A message box, input box or file dialog runs its own event loop, in which
// the window's timers keep firing. The control loop must go on while the
// operator reads a box that a command, key, button or the help opened: the
// card keeps driving meanwhile, and only the tick servoes it and checks the
// abort limits. A box that a tick itself opened (an abort message, the
// end-of-test dialogs) is different: the tick is still running behind it, so
// a tick started there would run inside it. Every periodic handler of a
// program therefore enters the program's one TickGuard first and skips its
// work when refused:
//
//   void Window::tmrUpdate_Timer() {
//     TickGuard::Scope tick(guard_);
//     if (!tick) return;
//     RunControlLoopStep(program_);
//   }
//
// WindowDispatcher::RunPeriodic does this for the programs' windows.

namespace qtx {

class TickGuard {
 public:
  // False while a tick of this guard runs, which includes the time a box
  // opened by that tick waits for the operator; otherwise marks a tick as
  // running until Leave().
  bool TryEnter();
  void Leave() { running_ = false; }
  bool Running() const { return running_; }

  // Enters on construction when allowed and leaves on destruction.
  class Scope {
   public:
    explicit Scope(TickGuard& guard) : guard_(guard), entered_(guard.TryEnter()) {}
    ~Scope() {
      if (entered_) guard_.Leave();
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    bool Entered() const { return entered_; }
    explicit operator bool() const { return entered_; }

   private:
    TickGuard& guard_;
    bool entered_;
  };

 private:
  bool running_ = false;
};

}  // namespace qtx
