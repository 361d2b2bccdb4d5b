#include "sine/core/sine_core.h"
#include "sine/core/sine_program.h"

namespace qtx::sine {

// remote_control.cpp
extern const RemoteProgram<SineProgram> kRemote;

const CoreDescription<SineProgram>& SineCoreDescription() {
  static const CoreDescription<SineProgram> description{
      MainMenuTree, MenuMarkTable, RegisterViewCommands, RegisterCoreCommands, kRemote, setup::kSineFiles};
  return description;
}

}  // namespace qtx::sine
