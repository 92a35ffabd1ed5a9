// qv_peak_rss OUT PROGRAM [ARGS...]: runs PROGRAM (standard input and output
// passed through), writes its peak resident size in bytes to the file OUT and
// exits with its status.
//
// The benchmarks start their measured processes through this small program:
// a process forked from the large benchmark process would count the
// benchmark's own resident pages in its peak (the peak survives exec).

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: qv_peak_rss OUT PROGRAM [ARGS...]\n");
    return 2;
  }
  const pid_t pid = fork();
  if (pid < 0) return 2;
  if (pid == 0) {
    execv(argv[2], argv + 2);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  while (wait4(pid, &status, 0, &usage) < 0)
    if (errno != EINTR) return 2;
  if (FILE* out = std::fopen(argv[1], "w")) {
    std::fprintf(out, "%ld\n", usage.ru_maxrss * 1024L);
    std::fclose(out);
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 2;
}
