// What the classroom server sends and what a file handed to the viewers holds
// is outside input: the readers of question banks and video lists must answer
// any bytes with a value or a JsonError, and the text viewer's line splitter
// must keep exactly the valid UTF-8 lines, however the bytes are cut.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdlib>

#include "models/learning_video.h"
#include "models/phase_quiz.h"
#include "services/core/json.h"
#include "services/platform/utf8_lines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

  if (std::optional<Json> reply = qv::tryParseJson(bytes); reply && reply->is_object()) {
    try {
      (void)ServerQuestionBank::fromJson(*reply);
    } catch (const qv::JsonError&) {
    }
    auto videos = reply->find("videos");
    if (videos != reply->end() && videos->is_array())
      for (const Json& element : *videos) {
        if (!element.is_object()) continue;
        try {
          const LearningVideo v = LearningVideo::fromJson(element);
          (void)isPlayableYouTubeId(v.youtubeId);
        } catch (const qv::JsonError&) {
        }
      }
  }

  // Whole, and cut at a point the input chooses: the same lines either way.
  Utf8LineSplitter whole;
  whole.feed(bytes);
  whole.finish();
  const QStringList all = whole.takeLines();
  const qsizetype cut = size ? data[0] % (size + 1) : 0;
  Utf8LineSplitter parts;
  parts.feed(bytes.left(cut));
  QStringList pieces = parts.takeLines();
  parts.feed(bytes.mid(cut));
  parts.finish();
  pieces << parts.takeLines();
  if (pieces != all || parts.failed() != whole.failed()) std::abort();
  // Valid text comes back byte for byte.
  if (!whole.failed()) {
    for (const QString& line : all)
      if (QString::fromUtf8(line.toUtf8()) != line) std::abort();
  }
  return 0;
}
