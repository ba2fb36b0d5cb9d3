#include "tests/panelsim/pseudoterminal.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "tests/panelsim/pcport.h"

namespace corvane::panelsim {
namespace {

// A simulated pause passes once the line counts as quiet, so a byte must count from the moment
// it is written: one still waiting for the kernel to hand it on would reach the simulator after
// the pause, and an escape's guard time, or a reply the PC purges, would come out wrong. The
// kernel is seldom done by the time a write returns, so a count that waits for it fails within
// the first few tries.
TEST(PseudoTerminalTest, CountsEveryByteFromTheMomentItIsWritten) {
    PseudoTerminal line;
    PcPort pc(line.SlavePath());
    ASSERT_TRUE(pc.IsOpen());
    const std::string command = "ATH\r\n";
    const std::string answer = "\r\nOK\r\n";
    for (int attempt = 0; attempt < 100; ++attempt) {
        SCOPED_TRACE(attempt);
        ASSERT_TRUE(pc.Write(command));
        ASSERT_EQ(line.PendingFromPc(), static_cast<int>(command.size()));
        char buffer[16];
        ASSERT_EQ(::read(line.MasterFd(), buffer, sizeof buffer),
                  static_cast<ssize_t>(command.size()));
        EXPECT_EQ(line.PendingFromPc(), 0);

        ASSERT_EQ(::write(line.MasterFd(), answer.data(), answer.size()),
                  static_cast<ssize_t>(answer.size()));
        ASSERT_EQ(line.PendingForPc(), static_cast<int>(answer.size()));
        ASSERT_EQ(pc.ReadText(answer.size()), answer);
        EXPECT_EQ(line.PendingForPc(), 0);
    }
}

}  // namespace
}  // namespace corvane::panelsim
