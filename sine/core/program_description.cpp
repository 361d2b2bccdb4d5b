#include "sine/core/sine_core.h"
#include "sine/core/sine_program.h"

namespace qtx::sine {

// The product text of the window titles.
constexpr const char* kProduct = "QTX-4 DIGITAL SINE CONTROLLER";

// remote_control.cpp
extern const RemoteProgram<SineProgram> kRemote;

const CoreDescription<SineProgram>& SineCoreDescription() {
  static const CoreDescription<SineProgram> description{
      kProduct, MainMenuTree, MenuMarkTable, RegisterViewCommands, RegisterCoreCommands, kRemote, setup::kSineFiles, SineDemoCard};
  return description;
}

}  // namespace qtx::sine
