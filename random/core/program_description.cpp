#include "random/core/random_core.h"
#include "random/core/random_program.h"

namespace qtx::random {

// remote_control.cpp
extern const RemoteProgram<RandomProgram> kRemote;

const CoreDescription<RandomProgram>& RandomCoreDescription() {
  static const CoreDescription<RandomProgram> description{
      MainMenuTree, MenuMarkTable, RegisterViewCommands, RegisterCoreCommands, kRemote, setup::kRandomFiles};
  return description;
}

}  // namespace qtx::random
