/*
 * Detects whether a read blocks on a fresh named pipe. A helper thread polls for up to two
 * seconds; if the read has not returned by then, it opens the pipe for writing to unblock the read
 * and records that it had to.
 */
#include "shared/testing/pipe_release.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace qtx {

bool ReadWaitsOnPipe(const std::string& pipePath, const std::function<void()>& read) {
  if (::mkfifo(pipePath.c_str(), 0600) != 0) throw std::runtime_error("mkfifo " + pipePath);
  std::atomic<bool> finished{false};
  std::atomic<bool> released{false};
  std::thread rescuer([&] {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!finished && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (finished) return;
    // Opening for writing succeeds only while a reader waits, and lets it go.
    const int fd = ::open(pipePath.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    // A failed open means no reader was waiting, so released stays false.
    if (fd >= 0) {
      released = true;
      ::close(fd);
    }
  });
  read();
  finished = true;
  rescuer.join();
  return released;
}

}  // namespace qtx
