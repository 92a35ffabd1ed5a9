#pragma once
// The worker's wire format: one JSON request on its stdin, one JSON reply on
// its stdout, both UTF-8.
//
//   request: {"language": "c", "files": {"main.c": "..."}, "entry": "main.c",
//             "stdin": "...", "stdinClosed": false, "banner": "..."}
//   reply:   {"status": "finished" | "error" | "needsInput" | "outputLimit",
//             "text": "..."}
//          | {"status": "failed", "message": "...", "output": "..."}
//                                                     the job raised; output:
//                                                     printed before it
//          | {"status": "crashed", "cause": "stack" | "memory" | "signal",
//             "signal": 11}                               the worker is dying

#include <QByteArray>
#include <QString>
#include <optional>

#include "services/runners/runner_job.h"

QByteArray encodeRunnerRequest(const RunnerRequest& request);
// nullopt (and the reason in `error`) for a malformed request.
std::optional<RunnerRequest> decodeRunnerRequest(const QByteArray& json, QString* error = nullptr);

struct RunnerReply {
  enum class Kind { outcome, failed, crashed };
  Kind kind = Kind::outcome;
  RunnerOutcome outcome;  // kind outcome
  QString message;        // kind failed: the text form of what the job raised
  QString output;         // kind failed: what the program printed before it
  QString cause;          // kind crashed: "stack", "memory" or "signal"
  int signal = 0;         // kind crashed: the signal number, when known
};

QByteArray encodeRunnerReply(const RunnerReply& reply);
std::optional<RunnerReply> decodeRunnerReply(const QByteArray& json);

const char* runnerStatusName(RunnerOutcome::Status status);
