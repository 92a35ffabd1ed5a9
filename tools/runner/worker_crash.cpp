/*
 * Turns a fatal signal or exhausted memory in the worker into one JSON reply on a descriptor, then
 * ends the process. installCrashHandlers stores the descriptor and prepares the fixed replies
 * before it registers any handler, and enterEngineThread records the stack bounds that
 * crashHandler later compares with the fault address. Normal replies and crash replies both claim
 * the same atomic flag, so whichever comes first is the only one written.
 */
#include "worker_crash.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

#include "services/runners/runner_job.h"

namespace qvrunner {
namespace {

int gReplyFd = -1;
std::atomic<bool> gReported{false};
// The engine thread's stack, lowest usable address and size.
std::atomic<std::uintptr_t> gStackLow{0};
std::atomic<std::size_t> gStackSize{0};
// Set by the new-handler when an allocation fails, so an abort that follows
// is reported as exhausted memory.
std::atomic<bool> gAllocationFailed{false};
std::new_handler gPreviousNewHandler = nullptr;

char gStackReply[96];
char gMemoryReply[96];

void writeAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return;
    }
    data += n;
    size -= std::size_t(n);
  }
}

// Async-signal-safe decimal.
std::size_t formatInt(char* out, int value) {
  char digits[16];
  std::size_t n = 0;
  unsigned v = value < 0 ? 0u : unsigned(value);
  do {
    digits[n++] = char('0' + v % 10);
    v /= 10;
  } while (v && n < sizeof digits);
  // Digits come out lowest first, so they are copied back reversed: 139 is collected as 9, 3, 1.
  // No terminator is added; callers use the returned length.
  for (std::size_t k = 0; k < n; ++k) out[k] = digits[n - 1 - k];
  return n;
}

// Virtual size of the process in bytes, read the async-signal-safe way.
std::size_t virtualSize() {
  const int fd = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  char buffer[64];
  const ssize_t n = ::read(fd, buffer, sizeof buffer - 1);
  ::close(fd);
  if (n <= 0) return 0;
  std::size_t pages = 0;
  // The first field of statm is the total size in pages, and parsing stops at the space after it.
  // With 4096-byte pages, "5120 ..." gives 20971520 bytes.
  for (ssize_t k = 0; k < n && buffer[k] >= '0' && buffer[k] <= '9'; ++k) pages = pages * 10 + std::size_t(buffer[k] - '0');
  return pages * std::size_t(sysconf(_SC_PAGESIZE));
}

bool nearAddressLimit() { return virtualSize() > kRunnerAddressSpaceBytes / 10 * 9; }

bool isStackFault(const void* address) {
  const std::uintptr_t low = gStackLow.load();
  if (!low || !address) return false;
  const std::uintptr_t a = reinterpret_cast<std::uintptr_t>(address);
  const std::uintptr_t slack = kEngineGuardBytes + 256 * 1024;
  // Accepts faults within 1 MiB + 256 KiB on either side of the lowest stack address, since an
  // overflow may land in the guard area or skip past it. Adding slack to both sides avoids an
  // unsigned wrap from low - slack.
  return a + slack >= low && a < low + slack;
}

void crashHandler(int sig, siginfo_t* info, void*) {
  CrashCause cause = CrashCause::signal;
  // The stack test comes first because a fault address near the stack's end is more specific than
  // the memory guess. SIGXCPU skips the size test, as running out of CPU time says nothing about
  // memory.
  if ((sig == SIGSEGV || sig == SIGBUS) && info && isStackFault(info->si_addr)) cause = CrashCause::stack;
  else if (gAllocationFailed.load() || (sig != SIGXCPU && nearAddressLimit())) cause = CrashCause::memory;
  reportCrashAndExit(cause, sig);
}

void newHandler() {
  gAllocationFailed.store(true);
  if (gPreviousNewHandler) gPreviousNewHandler();
  else throw std::bad_alloc();
}

void installAltStack() {
  static thread_local char* altStack = nullptr;
  // Alternate signal stacks belong to a single thread, hence one buffer per thread. It is never
  // freed, because the kernel keeps using it.
  if (!altStack) {
    const std::size_t size = 64 * 1024;
    altStack = new (std::nothrow) char[size];
    if (altStack) {
      stack_t ss{};
      ss.ss_sp = altStack;
      ss.ss_size = size;
      sigaltstack(&ss, nullptr);
    }
  }
}

}  // namespace

void reportCrashAndExit(CrashCause cause, int sig) {
  if (!gReported.exchange(true) && gReplyFd >= 0) {
    if (cause == CrashCause::stack) {
      writeAll(gReplyFd, gStackReply, std::strlen(gStackReply));
    } else if (cause == CrashCause::memory) {
      writeAll(gReplyFd, gMemoryReply, std::strlen(gMemoryReply));
    } else {
      char reply[96];
      const char head[] = "{\"status\":\"crashed\",\"cause\":\"signal\",\"signal\":";
      std::memcpy(reply, head, sizeof head - 1);
      std::size_t n = sizeof head - 1;
      n += formatInt(reply + n, sig);
      reply[n++] = '}';
      writeAll(gReplyFd, reply, n);
    }
  }
  // Skips atexit handlers and static destructors, which could hang or fault again in a damaged
  // process.
  _exit(3);
}

void installCrashHandlers(int replyFd) {
  gReplyFd = replyFd;
  std::snprintf(gStackReply, sizeof gStackReply, "{\"status\":\"crashed\",\"cause\":\"stack\",\"signal\":%d}", SIGSEGV);
  std::snprintf(gMemoryReply, sizeof gMemoryReply, "{\"status\":\"crashed\",\"cause\":\"memory\",\"signal\":0}");
  gPreviousNewHandler = std::set_new_handler(newHandler);

  // The main thread gets an alternate stack too. Its bounds are not looked up
  // here (for the main thread that reads all of /proc/self/maps, a cost on
  // every start): should the engine ever run on it, serve() records them.
  installAltStack();
  struct sigaction action {};
  action.sa_sigaction = crashHandler;
  // SA_RESETHAND restores the default action on entry, so the same signal raised again by the
  // handler's own code kills the process instead of looping.
  action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGXCPU, SIGTRAP}) sigaction(sig, &action, nullptr);
}

void enterEngineThread() {
  installAltStack();
  pthread_attr_t attr;
  if (pthread_getattr_np(pthread_self(), &attr) == 0) {
    void* addr = nullptr;
    std::size_t size = 0;
    if (pthread_attr_getstack(&attr, &addr, &size) == 0) {
      gStackLow.store(reinterpret_cast<std::uintptr_t>(addr));
      gStackSize.store(size);
    }
    pthread_attr_destroy(&attr);
  }
}

void writeReply(int fd, const QByteArray& reply) {
  if (gReported.exchange(true)) return;
  writeAll(fd, reply.constData(), std::size_t(reply.size()));
}

}  // namespace qvrunner
