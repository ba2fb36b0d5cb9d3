#include "common/platform/singleinstance.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>

#include "tests/kit/tempsettingsscope.h"

using corvane::platform::SingleInstanceLock;
using corvane::testkit::TempSettingsScope;

TEST(SingleInstanceLockTest, SecondHolderIsRefusedUntilTheFirstReleases) {
    TempSettingsScope scope;
    auto first = std::make_unique<SingleInstanceLock>();
    ASSERT_TRUE(first->TryAcquire());
    EXPECT_EQ(first->FilePath(), scope.RuntimeFolder() + "/Corvane");
    EXPECT_TRUE(first->TryAcquire());

    SingleInstanceLock second;
    EXPECT_FALSE(second.TryAcquire());
    first.reset();
    EXPECT_TRUE(second.TryAcquire());
}

TEST(SingleInstanceLockTest, ALockLeftByAProcessThatHasEndedIsTakenOver) {
    TempSettingsScope scope;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);

    // The lock file of a crashed run: the pid of a process that no longer exists.
    QFile stale(scope.RuntimeFolder() + "/Corvane");
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write(QByteArray::number(child) + "\ntest_platform\n\n");
    stale.close();

    SingleInstanceLock lock;
    EXPECT_TRUE(lock.TryAcquire());
}

// Another running process holds the lock until it ends, also when it is killed: nothing is left
// behind for the next start to clean up.
TEST(SingleInstanceLockTest, ALockHeldByAnotherProcessIsFreedWhenThatProcessIsKilled) {
    TempSettingsScope scope;
    int ready[2] = {-1, -1};
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        SingleInstanceLock held;
        const char answer = held.TryAcquire() ? '1' : '0';
        if (write(ready[1], &answer, 1) != 1) {
            _exit(1);
        }
        pause();
        _exit(0);
    }
    close(ready[1]);
    char answer = 0;
    ASSERT_EQ(read(ready[0], &answer, 1), 1);
    close(ready[0]);
    ASSERT_EQ(answer, '1');

    SingleInstanceLock lock;
    EXPECT_FALSE(lock.TryAcquire());
    EXPECT_FALSE(lock.Held());
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_TRUE(lock.TryAcquire());
    EXPECT_TRUE(lock.Held());
}
