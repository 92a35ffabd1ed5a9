#pragma once
// Crash reporting inside the worker. The handlers run on an alternate signal
// stack (the engine thread's own stack may be what overflowed) and use only
// async-signal-safe calls: the replies are formatted before anything can fail.

#include <QByteArray>
#include <cstddef>

namespace qvrunner {

inline constexpr std::size_t kEngineGuardBytes = 1024 * 1024;

enum class CrashCause { stack, memory, signal };

// Installs the handlers for SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT and
// SIGXCPU; replies go to `replyFd`.
void installCrashHandlers(int replyFd);
// Called first on the engine thread: records its stack and gives it an
// alternate signal stack.
void enterEngineThread();
// Writes a "crashed" reply and ends the process at once.
[[noreturn]] void reportCrashAndExit(CrashCause cause, int signal);
// Writes the whole reply, retrying short writes.
void writeReply(int fd, const QByteArray& reply);

}  // namespace qvrunner
