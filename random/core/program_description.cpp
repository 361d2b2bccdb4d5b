#include "random/core/random_core.h"
#include "random/core/random_program.h"

namespace qtx::random {

// The product text of the window titles; the form's designed caption is
// this with a trailing blank.
constexpr const char* kProduct = "QTX-4 DIGITAL RANDOM CONTROLLER";

// remote_control.cpp
extern const RemoteProgram<RandomProgram> kRemote;

const CoreDescription<RandomProgram>& RandomCoreDescription() {
  static const CoreDescription<RandomProgram> description{
      kProduct, MainMenuTree, MenuMarkTable, RegisterViewCommands, RegisterCoreCommands, kRemote, setup::kRandomFiles, RandomDemoCard};
  return description;
}

}  // namespace qtx::random
