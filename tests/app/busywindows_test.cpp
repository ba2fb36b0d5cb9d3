/*
 * Checks the windows shown during long work and one failure path, without a panel or a migration
 * module. The connect window is driven through its Cancel button, the progress window through its
 * constructor and one update, and the migration run through the exception it raises when its
 * module cannot be loaded.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/formconnectstatus.h"
#include "app/formkvrprogress.h"
#include "app/migrationtest.h"

namespace corvane::app {
namespace {

TEST(ConnectStatus, StartsAnimatedWithCancelGreyedAndRecordsACancel) {
    TfrmConnectStatus status(nullptr);
    EXPECT_EQ(status.lblStatus->text(), "Attempting to Connect to Panel...");
    EXPECT_FALSE(status.imgID->isVisibleTo(&status));
    EXPECT_FALSE(status.btnCancel->isEnabled());
    EXPECT_FALSE(status.cancelled);
    ASSERT_NE(status.LoadingAnimation(), nullptr);
    EXPECT_EQ(status.LoadingAnimation()->state(), QMovie::Running);
    EXPECT_EQ(status.LoadingAnimation()->frameCount(), 10);
    EXPECT_EQ(status.LoadingAnimation()->currentImage().size(), QSize(220, 19));

    // Cancel is enabled by hand first, because click() does nothing on a disabled button.
    status.btnCancel->setEnabled(true);
    status.btnCancel->click();
    EXPECT_TRUE(status.cancelled);
    EXPECT_EQ(status.lblStatus->text(), "Cancelling...");
}

TEST(KVRProgress, RefusesAMaximumBelowOneAndKeepsTheCommentOnAnEmptyUpdate) {
    EXPECT_THROW(
        {
            try {
                // EXPECT_THROW compares the type alone, so the inner catch checks the text and
                // rethrows for the outer check.
                TfrmKVRProgress refused(nullptr, "never", 0);
            } catch (const std::invalid_argument& error) {
                EXPECT_STREQ(error.what(), "The max progress value must be greater than zero.");
                throw;
            }
        },
        std::invalid_argument);

    TfrmKVRProgress progress(nullptr, "Exporting clients", 1);
    EXPECT_TRUE(progress.isVisible());
    // With a maximum of 1, the value 1 fills the bar; the null text leaves the constructor's
    // comment standing.
    progress.UpdateProgress(1, QString());
    EXPECT_EQ(progress.KVRProgress()->value(), progress.KVRProgress()->maximum());
    EXPECT_EQ(progress.lblProgressComment()->text(), "Exporting clients");
}

TEST(MigrationTest, AMissingModuleRaisesTheLoadFailure) {
    try {
        RunMigrationTest(MigrationSource::kDb);
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Failed to load ..\\Installer\\Migration\\Migrator.DLL");
    }
}

}  // namespace
}  // namespace corvane::app
