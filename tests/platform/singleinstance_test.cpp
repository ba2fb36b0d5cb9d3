#include "common/platform/singleinstance.h"

#include <gtest/gtest.h>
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
