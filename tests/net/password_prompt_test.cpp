/*
 * Tests AskPassword in forked children, one with a pseudo-terminal and one with no terminal at
 * all. In the first the parent plays the user at the terminal's other end, and the answer returns
 * through a separate pipe, so what the terminal shows can be checked on its own.
 */
#include "net/password_prompt.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace kolbrix {
namespace {

// What the program writes to the terminal within `milliseconds`, or until it wrote `until`.
std::string ReadTerminal(int fd, int milliseconds, const std::string& until = "") {
  std::string text;
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  // An empty `until` means reading for the whole time, unless the terminal's other side closes
  // first.
  while (std::chrono::steady_clock::now() < end && (until.empty() || text.find(until) == std::string::npos)) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 20) <= 0) continue;
    char buffer[256];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    text.append(buffer, std::size_t(n));
  }
  return text;
}

TEST(PasswordPrompt, AsksOnTheTerminalWithoutShowingWhatIsTyped) {
  int answer[2];
  ASSERT_EQ(::pipe(answer), 0);
  int terminal = -1;
  // The child gets the new terminal as its controlling terminal and standard streams; `terminal`
  // is the parent's end.
  const pid_t child = ::forkpty(&terminal, nullptr, nullptr, nullptr);
  ASSERT_GE(child, 0);
  if (child == 0) {
    const std::optional<std::string> password = AskPassword("Password: ");
    const std::string reply = password ? "got:" + *password : "none";
    (void)!::write(answer[1], reply.data(), reply.size());
    ::_exit(0);
  }
  ::close(answer[1]);
  // Typing waits for the prompt, because text sent earlier could be echoed before the program has
  // set up the terminal.
  EXPECT_NE(ReadTerminal(terminal, 5000, "Password: ").find("Password: "), std::string::npos);
  const std::string typed = "s3cret\n";
  ASSERT_EQ(::write(terminal, typed.data(), typed.size()), ssize_t(typed.size()));
  const std::string shown = ReadTerminal(terminal, 500);
  EXPECT_EQ(shown.find("s3cret"), std::string::npos) << shown;
  char reply[64] = {};
  // The parent has closed its write end, so a child that dies without replying gives an end of
  // file here instead of a hang.
  const ssize_t n = ::read(answer[0], reply, sizeof reply - 1);
  EXPECT_EQ(std::string(reply, n > 0 ? std::size_t(n) : 0), "got:s3cret");
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(answer[0]);
  ::close(terminal);
}

TEST(PasswordPrompt, WithoutATerminalThereIsNoAnswer) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::setsid();  // no controlling terminal now
    ::_exit(AskPassword("Password: ") ? 1 : 0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace kolbrix
