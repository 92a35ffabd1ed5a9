#pragma once
// The marker logic of practice templates, shared by the practice page and
// the teacher's template preview.
//
// A template fences each region the student fills with two comment lines of
// the task's language: the comment prefix ("#" for Python, "//" for the
// others) followed by " ====== KERJAKAN DI SINI ======" opens it, followed by
// " ====== SELESAI ======" closes it. Everything outside the regions is
// locked: the editor refuses to change it, and an answer whose locked part
// changed is not accepted.
//
// Every operation first turns CR LF, then a lone CR, into LF; offsets are
// UTF-16 positions into that normalised text (the editor's positions).

#include <QList>
#include <QString>

#include "services/editing/text_edit.h"

class PracticeTemplate {
 public:
  static QString commentPrefixFor(const QString& lang);
  static QString startMarkerFor(const QString& lang);
  static QString endMarkerFor(const QString& lang);

  static QString normalizeLineEndings(const QString& text);

  // The locked ranges in text order: everything up to the end of the first
  // start marker, each end marker up to the end of the next start marker, and
  // the last end marker to the end of the text. A text without a complete
  // marker pair has none.
  static QList<TextRange> lockedRanges(const QString& text, const QString& lang);
  // The text with every region emptied: each start marker directly followed
  // by its end marker.
  static QString skeleton(const QString& text, const QString& lang);
  // The code and the template agree outside the editable regions. Applied to
  // the text before and after an edit, it is the practice editor's guard.
  static bool lockedIntact(const QString& code, const QString& templateText, const QString& lang);

  // Program output as it is compared with an expected output: trailing
  // blanks of every line and trailing empty lines go, then blanks at both
  // ends of the whole.
  static QString normalizeOutput(const QString& text);
};
