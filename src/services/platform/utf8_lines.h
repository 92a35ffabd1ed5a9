#pragma once
// Splits a byte stream into lines of strict UTF-8, chunk by chunk, for the
// text viewer. Line ends are LF, CR or CR LF; a final line without an end
// counts, a trailing line end adds no empty line. The first malformed byte
// sequence ends the stream: the lines completed before it stay, the line it
// is in is dropped.
//
//   Utf8LineSplitter split;
//   split.feed(chunk);            // as often as needed
//   QStringList lines = split.takeLines();
//   split.finish();               // end of the stream
//   if (split.failed()) ...

#include <QByteArray>
#include <QString>
#include <QStringList>

class Utf8LineSplitter {
 public:
  void feed(const QByteArray& chunk);
  void finish();
  // The lines completed since the last call.
  QStringList takeLines();
  bool failed() const { return failed_; }
  bool finished() const { return finished_; }

 private:
  void emitLine(const QByteArray& bytes);

  QByteArray pending_;
  qsizetype checked_ = 0;  // bytes of pending_ known to be valid
  QStringList lines_;
  bool lastWasCr_ = false;
  bool failed_ = false;
  bool finished_ = false;
};
