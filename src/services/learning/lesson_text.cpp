/*
 * Parses the lesson dialect in stages that share numbered lines. The text is first cut at double
 * line breaks; the pieces are then walked line by line, so that a marker can split a piece and a
 * fence can join several. Each finished run of lines is classified by its text alone: visual
 * block, then fenced code, with the paragraph as fallback, so a malformed block still shows as
 * text. Inline markers are resolved while a block is built, one line or cell at a time.
 */
#include "services/learning/lesson_text.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

// ---- Blocks -------------------------------------------------------------------

// One line of the text with its 1-based number.
struct SourceLine {
  QString text;
  int number = 0;
};

// A run of lines on its way to becoming a block.
struct Segment {
  QList<SourceLine> lines;
  bool hasContent() const {
    return std::any_of(lines.begin(), lines.end(), [](const SourceLine& l) { return !l.text.trimmed().isEmpty(); });
  }
};

// Opening and closing fences pass alike, with or without a tag; which one a line is depends on the
// mode segment() is in.
bool isFenceLine(const QString& trimmed) { return trimmed.startsWith(QLatin1String("```")); }

// Skips the three colons and ignores case and outer spaces, so "::: Tip" gives "tip". A bare ":::"
// or an unknown word gives an empty string, which callers take as "not a visual header".
QString visualKind(const QString& header) {
  if (header.size() < 4) return {};
  const QString kind = header.mid(3).trimmed().toLower();
  static const QStringList kinds = {QStringLiteral("flow"), QStringLiteral("table"), QStringLiteral("tip"),
                                    QStringLiteral("info"), QStringLiteral("warn")};
  return kinds.contains(kind) ? kind : QString();
}

bool isVisualHeaderLine(const QString& trimmed) {
  return trimmed.startsWith(QLatin1String(":::")) && !visualKind(trimmed).isEmpty();
}

InlineRuns runsOf(const QString& text) { return LessonText::inlineRuns(text); }

// ---- Visual blocks ----------------------------------------------------------------

void buildCallout(LessonBlock& b, const QString& kind, const QStringList& body) {
  b.kind = LessonBlock::Kind::callout;
  b.callout = kind;
  for (const QString& line : body) b.calloutLines.append(runsOf(line));
}

void buildTable(LessonBlock& b, const QStringList& body) {
  b.kind = LessonBlock::Kind::table;
  QStringList lines;
  for (const QString& line : body)
    if (!line.trimmed().isEmpty()) lines.append(line.trimmed());
  if (lines.isEmpty()) return;
  const auto cells = [](const QString& line) {
    QStringList out = line.split(u';');
    for (QString& c : out) c = c.trimmed();
    return out;
  };
  const QStringList head = cells(lines.first());
  for (const QString& h : head) b.header.append(TableCell{h, runsOf(h), TableCell::Mark::none});
  const qsizetype columns = head.size();
  for (qsizetype r = 1; r < lines.size(); ++r) {
    QStringList row = cells(lines[r]);
    row.resize(columns);  // cut to the header's width, or padded with empty cells
    QList<TableCell> out;
    for (qsizetype c = 0; c < columns; ++c) {
      TableCell cell{row[c], runsOf(row[c]), TableCell::Mark::none};
      // Only the last column is marked, and the cell keeps its text: under the header
      // "Ekspresi;Hasil" the row "5 > 3;TRUE" gets the mark yes in its second cell.
      if (c == columns - 1) {
        const QString lower = row[c].toLower();
        if (lower == u"true") cell.mark = TableCell::Mark::yes;
        if (lower == u"false") cell.mark = TableCell::Mark::no;
      }
      out.append(cell);
    }
    b.rows.append(out);
  }
}

FlowBranch flowBranch(const QString& line) {
  // A single bar separates fields while a doubled one belongs to the text, so "YA|a || b|x|y"
  // splits into the four fields "YA", "a || b", "x" and "y".
  static const QRegularExpression bar(QStringLiteral(R"((?<!\|)\|(?!\|))"));
  QStringList fields = line.split(bar);
  for (QString& f : fields) f = f.trimmed();
  FlowBranch branch;
  if (fields.size() < 2) return branch;
  branch.shown = true;
  branch.kind = fields[0];
  branch.label = fields[1];
  // value() gives an empty string for a missing field, so two fields are enough; fields after the
  // fourth are ignored.
  branch.code = fields.value(2);
  branch.result = fields.value(3);
  branch.labelRuns = runsOf(branch.label);
  const QString k = branch.kind.toUpper();
  if (k == u"BULAT" || k == u"YA" || k == u"INT") branch.style = FlowBranch::Style::yes;
  else if (k == u"DESIMAL" || k == u"DOUBLE") branch.style = FlowBranch::Style::decimal;
  else if (k == u"TIDAK" || k == u"FALSE") branch.style = FlowBranch::Style::no;
  else if (k == u"KASUS" || k == u"CONTOH") branch.style = FlowBranch::Style::example;
  return branch;
}

void buildFlow(LessonBlock& b, const QStringList& body) {
  b.kind = LessonBlock::Kind::flow;
  // body.first() relies on tryVisual() having refused an empty body. The first line is the title
  // even when it is blank; blank lines are skipped only after it.
  b.flowTitle = runsOf(body.first().trimmed());
  for (qsizetype i = 1; i < body.size(); ++i)
    if (!body[i].trimmed().isEmpty()) b.branches.append(flowBranch(body[i]));
}

// The strict test of a visual block; fills `b` when the text is one.
bool tryVisual(const QString& text, LessonBlock& b) {
  if (!text.trimmed().startsWith(QLatin1String(":::"))) return false;
  const QStringList all = text.trimmed().split(u'\n');
  if (all.size() < 2) return false;
  const QString kind = visualKind(all.first().trimmed());
  if (kind.isEmpty()) return false;
  QStringList body = all.mid(1);
  // The closing line is optional, since an empty line also ends the block. A header followed by
  // nothing but ":::" has no body left and is refused, so it becomes a paragraph.
  if (body.last().trimmed() == u":::") body.removeLast();
  if (body.isEmpty()) return false;
  if (kind == u"flow") buildFlow(b, body);
  else if (kind == u"table") buildTable(b, body);
  else buildCallout(b, kind, body);
  return true;
}

bool tryFenced(const QString& text, LessonBlock& b) {
  QString start = text;
  while (!start.isEmpty() && start.front().isSpace()) start.remove(0, 1);
  QString end = text;
  while (!end.isEmpty() && end.back().isSpace()) end.chop(1);
  if (!start.startsWith(QLatin1String("```")) || !end.endsWith(QLatin1String("```"))) return false;
  static const QRegularExpression fence(QStringLiteral("```([A-Za-z0-9_+\\-]*)"));
  const QRegularExpressionMatch first = fence.match(text);
  b.kind = LessonBlock::Kind::code;
  b.codeTag = first.captured(1);
  QString code = text;
  // Takes out each triple backtick together with the tag characters right after it, not just the
  // outer pair. A fence tagged dart around print(1); leaves "print(1);" as the code, the tag
  // having been captured above.
  code.remove(fence);
  b.code = code.trimmed();
  return true;
}

// Gives each line its kind and its distance from the line above. Bullets and rules below the first
// line get one break; a numbered line gets one more after a bullet; a plain line gets one more
// when it does not start with a space, and another after a bullet. The lines "- a", "b", "c" thus
// get 0, 3 and 2.
void buildParagraph(LessonBlock& b, const QList<SourceLine>& source) {
  static const QRegularExpression bullet(QStringLiteral("^- (.+)$"));
  static const QRegularExpression numbered(QStringLiteral(R"(^(\d+)\.\s(.+)$)"));
  b.kind = LessonBlock::Kind::paragraph;
  // The block trimmed: blank lines at both ends go, and the spaces before the
  // first line and after the last.
  qsizetype first = 0, last = source.size() - 1;
  while (first <= last && source[first].text.trimmed().isEmpty()) ++first;
  while (last >= first && source[last].text.trimmed().isEmpty()) --last;
  bool afterBullet = false;
  int pendingBreaks = 0;
  for (qsizetype i = first; i <= last; ++i) {
    QString text = source[i].text;
    if (i == first) while (!text.isEmpty() && text.front().isSpace()) text.remove(0, 1);
    if (i == last) while (!text.isEmpty() && text.back().isSpace()) text.chop(1);
    ParagraphLine line;
    line.sourceLine = source[i].number;
    // The pattern sees the indentation, so an indented "- x" is a plain line unless it is the
    // first line, whose leading spaces were removed above.
    if (const QRegularExpressionMatch m = bullet.match(text); m.hasMatch()) {
      line.kind = ParagraphLine::Kind::bullet;
      line.breaksBefore = pendingBreaks;
      line.runs = runsOf(m.captured(1));
      afterBullet = true;
    } else if (text.trimmed().startsWith(QLatin1String("---"))) {
      line.kind = ParagraphLine::Kind::rule;
      line.breaksBefore = pendingBreaks;
    } else {
      int extra = afterBullet ? 1 : 0;
      if (const QRegularExpressionMatch m = numbered.match(text); m.hasMatch()) {
        line.kind = ParagraphLine::Kind::numbered;
        line.number = m.captured(1);
        line.runs = runsOf(m.captured(2));
      } else {
        if (i > first && !text.startsWith(u' ')) ++extra;
        line.runs = runsOf(text);
      }
      line.breaksBefore = pendingBreaks + extra;
      afterBullet = false;
    }
    b.lines.append(line);
    pendingBreaks = 1;
  }
}

// Sets the line number before the kind tests: the builders leave it alone, and a test that fails
// changes nothing in the block.
LessonBlock classify(const QList<SourceLine>& lines) {
  LessonBlock b;
  QStringList texts;
  for (const SourceLine& l : lines) texts.append(l.text);
  const QString text = texts.join(u'\n');
  for (const SourceLine& l : lines)
    if (!l.text.trimmed().isEmpty()) {
      b.line = l.number;
      break;
    }
  if (text.trimmed().isEmpty()) {
    b.kind = LessonBlock::Kind::gap;
    b.line = lines.isEmpty() ? 0 : lines.first().number;
    return b;
  }
  if (tryVisual(text, b) || tryFenced(text, b)) return b;
  buildParagraph(b, lines);
  return b;
}

// ---- Segmentation ---------------------------------------------------------------

// The text as the strict rules cut it (at every two consecutive line
// breaks), each piece a list of numbered lines.
QList<QList<SourceLine>> strictPieces(const QString& text) {
  QList<QList<SourceLine>> pieces;
  int lineNumber = 1;
  for (const QString& piece : text.split(QStringLiteral("\n\n"))) {
    QList<SourceLine> lines;
    for (const QString& l : piece.split(u'\n')) lines.append({l, lineNumber++});
    pieces.append(lines);
    ++lineNumber;  // the empty line the cut swallowed
  }
  return pieces;
}

enum class Mode { none, visual, fence };

// Walks the pieces line by line. A piece that follows the strict rules comes
// out whole; within and across pieces, markers start and end blocks as the
// header comment says. A fence that never closes is read again as a plain
// line, which leaves its piece to the strict rules.
QList<LessonBlock> segment(const QList<QList<SourceLine>>& pieces) {
  struct Item {
    bool cut = false;  // the boundary between two pieces
    SourceLine line;
  };
  QList<Item> items;
  for (qsizetype p = 0; p < pieces.size(); ++p) {
    if (p > 0) items.append(Item{true, {}});
    for (const SourceLine& l : pieces[p]) items.append(Item{false, l});
  }
  // This last boundary flushes the final piece, and it is also how an open fence learns that the
  // text has ended.
  items.append(Item{true, {}});

  QList<LessonBlock> blocks;
  // Each rewind adds an index here and a listed line cannot open a fence again, so the walk is
  // sure to end.
  QList<qsizetype> unclosedFences;  // fence lines known never to close
  Segment seg;
  Mode mode = Mode::none;
  bool pieceHadOutput = false;
  // Where the open fence started, to read it again when it never closes.
  struct Snapshot {
    qsizetype item = -1;
    qsizetype blocks = 0;
    Segment seg;
    bool pieceHadOutput = false;
  } fenceStart;

  // Turns the collected lines into a block and starts afresh. A blank run is dropped, unless it is
  // a whole piece that has given no block yet, which becomes a gap; calls from the middle of a
  // piece pass false to avoid such gaps.
  const auto flush = [&](bool wholePiece) {
    if (seg.hasContent() || (wholePiece && !pieceHadOutput)) {
      blocks.append(classify(seg.lines));
      pieceHadOutput = true;
    }
    seg = Segment();
  };

  for (qsizetype i = 0; i < items.size(); ++i) {
    const Item& item = items[i];
    if (mode == Mode::fence) {
      if (item.cut && i == items.size() - 1) {
        // The end of the text inside an open fence: read the fence line again as text.
        unclosedFences.append(fenceStart.item);
        // One before the fence line, because the loop's ++i comes next. The lines below bring back
        // the state from just before that line was read.
        i = fenceStart.item - 1;
        blocks.resize(fenceStart.blocks);
        seg = fenceStart.seg;
        pieceHadOutput = fenceStart.pieceHadOutput;
        mode = Mode::none;
        continue;
      }
      if (item.cut) {
        seg.lines.append({QString(), 0});  // the empty line between the pieces
        continue;
      }
      seg.lines.append(item.line);
      if (isFenceLine(item.line.text.trimmed())) {
        flush(false);
        mode = Mode::none;
      }
      continue;
    }
    if (item.cut) {
      flush(true);
      mode = Mode::none;
      pieceHadOutput = false;
      continue;
    }
    const QString trimmed = item.line.text.trimmed();
    const bool opensFence = isFenceLine(trimmed) && !unclosedFences.contains(i);
    const bool opensVisual = !opensFence && isVisualHeaderLine(trimmed);
    if (opensFence || opensVisual) {
      if (seg.hasContent()) flush(false);
      // Taken after the flush, so a rewind keeps the block made from the text above the fence, and
      // seg holds blank lines at most.
      if (opensFence) fenceStart = {i, blocks.size(), seg, pieceHadOutput};
      seg.lines.append(item.line);
      mode = opensFence ? Mode::fence : Mode::visual;
      continue;
    }
    seg.lines.append(item.line);
    if (mode == Mode::visual && trimmed == u":::") {
      flush(false);
      mode = Mode::none;
    }
  }
  return blocks;
}

}  // namespace

// Even an empty text yields one block, a gap, because split() then returns one empty piece.
LessonText LessonText::parse(const QString& text) {
  LessonText out;
  out.blocks_ = segment(strictPieces(text));
  return out;
}

QString LessonText::calloutTitle(const QString& kind) {
  if (kind == u"tip") return QStringLiteral("Tips");
  if (kind == u"warn") return QStringLiteral("Penting");
  return QStringLiteral("Info");
}

// Finds bold and code spans separately, orders them by position and fills the space between with
// plain runs: "a **b** `c`" gives plain "a ", bold "b", plain " " and code "c". Text inside a span
// is not parsed again.
InlineRuns LessonText::inlineRuns(const QString& line) {
  static const QRegularExpression bold(QStringLiteral(R"(\*\*(.*?)\*\*)"));
  static const QRegularExpression code(QStringLiteral("`(.*?)`"));
  struct Match {
    qsizetype start, end;
    InlineRun::Kind kind;
    QString text;
  };
  QList<Match> matches;
  for (auto it = bold.globalMatch(line); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    matches.append({m.capturedStart(), m.capturedEnd(), InlineRun::Kind::bold, m.captured(1)});
  }
  for (auto it = code.globalMatch(line); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    matches.append({m.capturedStart(), m.capturedEnd(), InlineRun::Kind::code, m.captured(1)});
  }
  std::sort(matches.begin(), matches.end(), [](const Match& a, const Match& b) { return a.start < b.start; });
  InlineRuns runs;
  qsizetype pos = 0;
  for (const Match& m : matches) {
    // In "**a `b`**" the code span starts at 4 while pos is already 9, so the backticks stay in
    // the bold text.
    if (m.start < pos) continue;  // overlaps an earlier marker: stays inside its text
    if (m.start > pos) runs.append({InlineRun::Kind::plain, line.mid(pos, m.start - pos)});
    runs.append({m.kind, m.text});
    pos = m.end;
  }
  if (pos < line.size()) runs.append({InlineRun::Kind::plain, line.mid(pos)});
  return runs;
}
