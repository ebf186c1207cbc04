#pragma once
// Crash tests: runs work in a child process and kills it with SIGKILL after a delay, so a
// test can check what a crash at that point leaves behind. The child must open its own
// connections (no database handle crosses the fork) and touches nothing of the test's.
#include <chrono>
#include <functional>

namespace testing {

struct KillOutcome {
  bool finished = false;  // the child ended by itself before the kill
  int exitCode = -1;      // its exit code when it finished
};

// Forks; the child runs work and leaves with its result (no destructors, no atexit). The
// parent kills the child after the delay unless it has ended, and waits for it.
KillOutcome runAndKill(const std::function<int()>& work, std::chrono::microseconds delay);

// How long work takes in a child that is left to finish; for choosing kill points.
std::chrono::microseconds timeInChild(const std::function<int()>& work);

}  // namespace testing
