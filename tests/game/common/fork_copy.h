#pragma once
// The game carried on in a forked copy of the process on a copy of its saves, so that one play of
// the story can try many ways on from where it stands and go on as if none was tried.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace fork_copy {

// Runs `body` in a forked copy of the process for at most `seconds` of real time; answers what the
// body answered, or, after a '\x01', why the copy ended otherwise (or that it could not be made).
template <class Body>
std::string InChild(unsigned seconds, Body body) {
  int fds[2];
  if (pipe(fds) != 0)
    return "\x01"
           "cannot make a pipe";
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return "\x01"
           "cannot fork";
  }
  if (pid == 0) {
    close(fds[0]);
    alarm(seconds);
    const std::string out = body();
    const char* at = out.data();
    for (size_t left = out.size(); left > 0;) {
      const ssize_t n = write(fds[1], at, left);
      if (n <= 0) break;
      at += n;
      left -= static_cast<size_t>(n);
    }
    close(fds[1]);
    _exit(0);
  }
  close(fds[1]);
  std::string out;
  char buf[4096];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFSIGNALED(status))
    return std::string("\x01") +
           (WTERMSIG(status) == SIGALRM ? "timed out" : "died of signal " + std::to_string(WTERMSIG(status)));
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return "\x01"
           "ended with status " +
           std::to_string(WEXITSTATUS(status));
  return out;
}

// InChild, the copy working in the folder `own` on a copy of `saves` (removed again at its end).
template <class Body>
std::string Run(const std::filesystem::path& saves, const std::filesystem::path& own, unsigned seconds, Body body) {
  namespace fs = std::filesystem;
  return InChild(seconds, [&]() -> std::string {
    std::error_code ec;
    fs::remove_all(own, ec);
    fs::create_directories(own, ec);
    fs::copy(saves, own / saves.filename(), fs::copy_options::recursive, ec);
    // The game writes its saves under a relative folder: from here on, into the copy.
    if (ec || chdir(own.c_str()) != 0) _exit(3);
    std::string out = body();
    if (chdir("/") == 0) fs::remove_all(own, ec);
    return out;
  });
}

}  // namespace fork_copy
