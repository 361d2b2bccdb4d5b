#pragma once
// Tests of readers that must never wait on a named pipe in a file's place.
#include <functional>
#include <string>

namespace qtx {

// Makes a named pipe at `pipePath` with no writer and runs `read` on the
// calling thread (window code included). Should `read` wait on the pipe, a
// writer opens it after two seconds so that the read ends and the test fails
// instead of hanging. True when the read waited.
bool ReadWaitsOnPipe(const std::string& pipePath, const std::function<void()>& read);

}  // namespace qtx
