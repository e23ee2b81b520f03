// A process killed in the middle of saving: every frame it reported as
// committed is there, no frame is there by halves, and the file stays sound.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <random>

#include "tests/platform/engine/store/store_fixture.hpp"

namespace engine::store_test {
namespace {

// The child: frame after frame, writes keys a and b to the frame number and
// commits; after each commit that left nothing pending, tells the parent the
// frame number. Continues from what an earlier child left.
[[noreturn]] void write_frames(const fs::path& dir, int report_fd) {
  StoreOpenResult r = SqliteStore::open(dir);
  if (!r.store) _exit(10);
  for (int32_t frame = r.store->get_int("a", 0) + 1; frame < (1 << 30); ++frame) {
    r.store->set_int("a", frame);
    r.store->set_int("b", frame);
    r.store->commit();
    if (r.store->pending_writes() != 0) _exit(11);
    if (write(report_fd, &frame, sizeof frame) != sizeof frame) _exit(12);
  }
  _exit(13);
}

TEST(Crash, KilledWhileCommittingLosesNoReportedFrameAndSplitsNone) {
  TempDir dir;
  std::mt19937 rng(std::random_device{}());
  int32_t last_seen = 0;
  for (int round = 0; round < 5; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      write_frames(dir.path(), fds[1]);
    }
    close(fds[1]);

    // Let the child run a random number of frames, then kill it a random
    // fraction of a frame later; the pipe lets it run ahead of our reading.
    const int frames = std::uniform_int_distribution<int>(1, 400)(rng);
    int32_t reported = 0;
    for (int i = 0; i < frames; ++i) {
      ASSERT_EQ(read(fds[0], &reported, sizeof reported), static_cast<ssize_t>(sizeof reported))
          << "the writer stopped early";
    }
    usleep(std::uniform_int_distribution<useconds_t>(0, 3000)(rng));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "writer exit status " << WEXITSTATUS(status);
    int32_t value = 0;
    while (read(fds[0], &value, sizeof value) == sizeof value) reported = value;
    close(fds[0]);

    auto store = open_ok(dir.path());
    ASSERT_TRUE(store);
    const int32_t a = store->get_int("a", -1);
    EXPECT_EQ(a, store->get_int("b", -1)) << "round " << round;
    EXPECT_GE(a, reported) << "round " << round;
    EXPECT_GT(a, last_seen) << "round " << round;
    last_seen = a;
    store.reset();
    EXPECT_EQ(integrity(dir.path() / "progress.db"), "ok") << "round " << round;
  }
}

}  // namespace
}  // namespace engine::store_test
