/*
 * Runs work in a forked child, lets it finish or kills it after a delay, and turns its wait status
 * into a KillOutcome.
 */
#include "testing/KillHarness.h"

#include <csignal>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace testing {

namespace {

pid_t startChild(const std::function<int()>& work) {
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    int rc = 1;
    try {
      rc = work();
    } catch (...) {
      // The exception must not unwind further, or the child would run on in its copy of the test
      // program; it becomes exit code 2.
      rc = 2;
    }
    _exit(rc);
  }
  return pid;
}

KillOutcome reap(pid_t pid, int options) {
  int status = 0;
  if (waitpid(pid, &status, options) != pid) return {};
  KillOutcome o;
  o.finished = WIFEXITED(status);
  o.exitCode = o.finished ? WEXITSTATUS(status) : -1;
  return o;
}

}  // namespace

KillOutcome runAndKill(const std::function<int()>& work, std::chrono::microseconds delay) {
  const pid_t pid = startChild(work);
  std::this_thread::sleep_for(delay);
  int status = 0;
  // With WNOHANG, waitpid returns the pid if the child has ended and 0 while it runs.
  if (waitpid(pid, &status, WNOHANG) == pid) {
    KillOutcome o;
    o.finished = WIFEXITED(status);
    o.exitCode = o.finished ? WEXITSTATUS(status) : -1;
    return o;
  }
  kill(pid, SIGKILL);
  // The child can still end between the check and the kill; the wait status decides, so finished
  // is then true.
  return reap(pid, 0);
}

std::chrono::microseconds timeInChild(const std::function<int()>& work) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = startChild(work);
  reap(pid, 0);
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
}

}  // namespace testing
