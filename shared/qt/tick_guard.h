#pragma once
// Keeps timer ticks from running inside one another or inside a modal box.
//
// A message box, input box or file dialog runs its own event loop, in which
// the window's timers keep firing. A tick that started there would run the
// control loop in the middle of a command or of another tick that is waiting
// for the operator. Every timer handler of a program therefore enters the
// program's one TickGuard first and skips its tick when refused:
//
//   void Window::tmrUpdate_Timer() {
//     TickGuard::Scope tick(guard_);
//     if (!tick) return;
//     RunControlLoopStep(program_);
//   }

namespace qtx {

// Modal boxes open through QtOperatorDialogs, process-wide.
int ModalDepth();

// Counts one modal box for as long as it lives.
class ModalScope {
 public:
  ModalScope();
  ~ModalScope();
  ModalScope(const ModalScope&) = delete;
  ModalScope& operator=(const ModalScope&) = delete;
};

// True while a modal box is open: one counted by ModalScope, or any modal
// window that the application shows (a QMessageBox or QDialog run by exec()
// from any other code path).
bool AnyModalOpen();

class TickGuard {
 public:
  // False while a tick of this guard runs or a modal box is open; otherwise
  // marks a tick as running until Leave().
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
