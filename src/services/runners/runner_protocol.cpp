/*
 * Converts run requests and replies to JSON bytes and back. Each encoder and its decoder must
 * agree on the key names and status words, as nothing else ties the two sides together. The
 * decoders catch exceptions from reading fields and return nullopt, so callers test the optional
 * instead of catching.
 */
#include "services/runners/runner_protocol.h"

#include "services/core/json.h"

QByteArray encodeRunnerRequest(const RunnerRequest& request) {
  Json files = Json::object();
  // Paths become object keys, so a path listed twice keeps only its last text.
  for (const auto& [path, text] : request.files) files[path.toStdString()] = text.toStdString();
  Json j = {{"language", request.language.toStdString()},
            {"files", std::move(files)},
            {"entry", request.entry.toStdString()},
            {"stdin", request.stdinText.toStdString()},
            {"stdinClosed", request.stdinClosed},
            {"banner", request.banner.toStdString()}};
  return qv::dumpJson(j);
}

// Only "language" and "files" are required. A missing "entry", "stdin" or "banner" becomes an
// empty string, and a missing "stdinClosed" becomes false.
std::optional<RunnerRequest> decodeRunnerRequest(const QByteArray& json, QString* error) {
  try {
    const Json j = qv::parseJson(json);
    RunnerRequest r;
    r.language = qv::requireString(j, "language");
    for (const auto& [path, text] : qv::requireObject(j, "files").items())
      r.files.append({QString::fromStdString(path), qv::expectString(text, QStringLiteral("file"))});
    r.entry = qv::optionalString(j, "entry").value_or(QString());
    r.stdinText = qv::optionalString(j, "stdin").value_or(QString());
    r.stdinClosed = qv::optionalBool(j, "stdinClosed").value_or(false);
    r.banner = qv::optionalString(j, "banner").value_or(QString());
    return r;
  } catch (const std::exception& e) {
    if (error) *error = QString::fromUtf8(e.what());
    return std::nullopt;
  }
}

const char* runnerStatusName(RunnerOutcome::Status status) {
  switch (status) {
    case RunnerOutcome::Status::finished: return "finished";
    case RunnerOutcome::Status::error: return "error";
    case RunnerOutcome::Status::needsInput: return "needsInput";
    case RunnerOutcome::Status::outputLimit: return "outputLimit";
  }
  return "finished";
}

QByteArray encodeRunnerReply(const RunnerReply& reply) {
  Json j;
  switch (reply.kind) {
    case RunnerReply::Kind::outcome:
      j = {{"status", runnerStatusName(reply.outcome.status)}, {"text", reply.outcome.text.toStdString()}};
      break;
    case RunnerReply::Kind::failed:
      j = {{"status", "failed"}, {"message", reply.message.toStdString()}};
      // Left out when empty; the decoder reads a missing "output" as empty, so the reply survives
      // the round trip.
      if (!reply.output.isEmpty()) j["output"] = reply.output.toStdString();
      break;
    case RunnerReply::Kind::crashed:
      j = {{"status", "crashed"}, {"cause", reply.cause.toStdString()}, {"signal", reply.signal}};
      break;
  }
  return qv::dumpJson(j);
}

std::optional<RunnerReply> decodeRunnerReply(const QByteArray& json) {
  auto parsed = qv::tryParseJson(json);
  // Valid JSON that is not an object, such as [], is refused here before any field is read.
  if (!parsed || !parsed->is_object()) return std::nullopt;
  try {
    const Json& j = *parsed;
    const QString status = qv::requireString(j, "status");
    RunnerReply r;
    // "failed" and "crashed" are reply kinds, not outcome statuses, so they are matched before the
    // table below.
    if (status == QLatin1String("failed")) {
      r.kind = RunnerReply::Kind::failed;
      r.message = qv::requireString(j, "message");
      r.output = qv::optionalString(j, "output").value_or(QString());
      return r;
    }
    if (status == QLatin1String("crashed")) {
      r.kind = RunnerReply::Kind::crashed;
      // The details of a crash are optional: a bare {"status": "crashed"} still decodes, with
      // cause "signal" and number 0.
      r.cause = qv::optionalString(j, "cause").value_or(QStringLiteral("signal"));
      r.signal = int(qv::optionalInt(j, "signal").value_or(0));
      return r;
    }
    // Must hold the same words as runnerStatusName; a status missing here would make its reply
    // decode to nullopt.
    static const std::pair<const char*, RunnerOutcome::Status> kinds[] = {
        {"finished", RunnerOutcome::Status::finished},
        {"error", RunnerOutcome::Status::error},
        {"needsInput", RunnerOutcome::Status::needsInput},
        {"outputLimit", RunnerOutcome::Status::outputLimit}};
    for (const auto& [name, kind] : kinds) {
      if (status == QLatin1String(name)) {
        // The kind is already outcome by default. "text" is required: without it the call throws
        // and the whole reply becomes nullopt.
        r.outcome = {kind, qv::requireString(j, "text")};
        return r;
      }
    }
    return std::nullopt;  // a reply of another kind does not settle the run
  } catch (const std::exception&) {
    return std::nullopt;
  }
}
