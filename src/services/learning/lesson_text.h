#pragma once
// The lesson-text dialect of the tutorials' explanations, parsed into a list
// of blocks that the lesson panel draws and the content check examines. One
// parser for both, so what the check accepts is what the learner sees.
//
// The dialect, block by block (blocks are set apart by an empty line):
//   (blank block)            a gap
//   ```tag ... ```           fenced code; the tag ("dart", "output") is kept
//   :::flow ... :::          a flow card: a title line, then branch lines
//                            "KIND|label|code|result" (YA, TIDAK, KASUS, ...)
//   :::table ... :::         a table: ";"-separated cells, the header first
//   :::tip / :::info / :::warn ... :::   a callout ("Tips", "Info", "Penting")
//   anything else            a paragraph of lines: "- " bullets, "1. "
//                            numbered lines, "---" rules and plain lines
// Inside lines: **bold** and `code`.
//
// Texts written to the strict block rules (every ":::" block and fence opens
// a block of its own, fences hold no empty line, inline markers never
// overlap) parse exactly by them. Beyond those rules the parser is lenient
// the way a writer expects: a ":::kind" line or a fence opens a new block
// even in the middle of one, a fence spans empty lines up to its closing
// fence, a ":::" block ends at its closing line, and an inline marker that
// overlaps an earlier one stays plain text instead of showing text twice.

#include <QList>
#include <QString>

struct InlineRun {
  enum class Kind { plain, bold, code };
  Kind kind = Kind::plain;
  QString text;
  bool operator==(const InlineRun&) const = default;
};
using InlineRuns = QList<InlineRun>;

struct ParagraphLine {
  enum class Kind { plain, bullet, numbered, rule };
  Kind kind = Kind::plain;
  // Line breaks between the previous line and this one: 0 for the first
  // line, 1 directly below, 2 after one empty line, 3 after two.
  int breaksBefore = 0;
  QString number;   // numbered: the digits before ". "
  InlineRuns runs;  // empty for a rule
  int sourceLine = 0;  // 1-based line in the lesson text
};

struct TableCell {
  QString text;      // trimmed
  InlineRuns runs;
  // Data cells of the last column that read "true" or "false" (any case)
  // are shown with a check or a cross before their text.
  enum class Mark { none, yes, no };
  Mark mark = Mark::none;
};

struct FlowBranch {
  // BULAT/YA/INT, DESIMAL/DOUBLE, TIDAK/FALSE, KASUS/CONTOH, anything else.
  enum class Style { yes, decimal, no, example, other };
  bool shown = false;  // a line with fewer than two fields shows nothing
  QString kind, label, code, result;
  Style style = Style::other;
  InlineRuns labelRuns;
};

struct LessonBlock {
  enum class Kind { gap, code, flow, table, callout, paragraph };
  Kind kind = Kind::paragraph;
  int line = 0;  // 1-based line of the block's first non-blank line

  // code
  QString code;     // without the fences, trimmed
  QString codeTag;  // the tag after the opening fence ("dart", "output", "")
  // callout: "tip", "info" or "warn", and its body lines (inline runs only)
  QString callout;
  QList<InlineRuns> calloutLines;
  // flow
  InlineRuns flowTitle;
  QList<FlowBranch> branches;
  // table (no header: nothing to show)
  QList<TableCell> header;
  QList<QList<TableCell>> rows;
  // paragraph
  QList<ParagraphLine> lines;
};

class LessonText {
 public:
  static LessonText parse(const QString& text);

  const QList<LessonBlock>& blocks() const& { return blocks_; }
  // From a temporary (LessonText::parse(t).blocks()): the list itself.
  QList<LessonBlock> blocks() && { return std::move(blocks_); }

  // "Tips", "Info", "Penting".
  static QString calloutTitle(const QString& kind);
  // The inline runs of one line of text.
  static InlineRuns inlineRuns(const QString& line);

 private:
  QList<LessonBlock> blocks_;
};
