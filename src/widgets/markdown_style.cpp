/*
 * Restyles a text document that already holds imported Markdown. A style is a plain value built by
 * one of three functions. Applying it first walks the blocks and collects new block and character
 * formats without touching the document, then writes them back, block formats before character
 * formats. Lists, tables and the frames behind code and quotes follow in that order. The steps
 * share the document and the style, and they recognise code and quotes by properties that the new
 * formats keep.
 */
#include "widgets/markdown_style.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <utility>

namespace {

const QString kMono = QStringLiteral("DejaVu Sans Mono");
const QString kSans = QStringLiteral("DejaVu Sans");

// One of the three signs is enough. Callers also test formats that are already restyled, which
// works because those start as copies and keep these properties.
bool isCodeBlock(const QTextBlockFormat& f) {
  return f.hasProperty(QTextFormat::BlockCodeFence) || f.hasProperty(QTextFormat::BlockCodeLanguage) ||
         f.nonBreakableLines();
}

// Accepts the fixed-pitch flag, the exact mono family, or a family name containing "monospace" in
// either case. Test before setFamily, which replaces the families looked at here.
bool isInlineCode(const QTextCharFormat& f) {
  return f.fontFixedPitch() || f.fontFamilies().toStringList().contains(kMono) ||
         f.fontFamilies().toStringList().join(u',').contains(QStringLiteral("monospace"), Qt::CaseInsensitive);
}

void setSize(QTextCharFormat& f, double size, bool pixels) {
  f.clearProperty(QTextFormat::FontSizeAdjustment);
  if (pixels) {
    f.clearProperty(QTextFormat::FontPointSize);
    f.setProperty(QTextFormat::FontPixelSize, qRound(size));
  } else {
    f.clearProperty(QTextFormat::FontPixelSize);
    f.setFontPointSize(size);
  }
}

void setFamily(QTextCharFormat& f, const QString& family) { f.setFontFamilies(QStringList{family}); }

// Walks down the frame tree, so a table inside another frame or inside a table cell is reached
// too. Row 0 is taken as the head row.
void styleTables(QTextFrame* frame, const MarkdownStyle& s) {
  for (QTextFrame* child : frame->childFrames()) {
    if (auto* table = qobject_cast<QTextTable*>(child)) {
      QTextTableFormat tf = table->format();
      tf.setBorder(1);
      tf.setBorderBrush(s.tableRule);
      tf.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
      tf.setBorderCollapse(true);
      tf.setCellSpacing(0);
      tf.setCellPadding(6);
      tf.setTopMargin(4);
      tf.setBottomMargin(s.blockGap + 4);
      tf.setWidth(QTextLength(QTextLength::PercentageLength, 100));
      table->setFormat(tf);
      for (int c = 0; c < table->columns(); ++c) {
        QTextTableCell cell = table->cellAt(0, c);
        QTextCharFormat cf = cell.format();
        cf.setBackground(s.tableHeadGround);
        cell.setFormat(cf);
        // The head row's text is semi-bold.
        QTextCursor cur = cell.firstCursorPosition();
        cur.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
        QTextCharFormat bold;
        bold.setFontWeight(600);
        // Merging changes the weight alone, so the size, family and colour given to this text
        // earlier stay.
        cur.mergeCharFormat(bold);
      }
    }
    styleTables(child, s);
  }
}

// Each run of code lines, and each block quote, stands in a padded frame
// with its ground colour (a text document draws no rounded panels).
void panels(QTextDocument& doc, const MarkdownStyle& s) {
  struct Run {
    int from, to;
    bool code;
  };
  QList<Run> runs;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    // Blocks in a table cell, or in a frame that is already there, get no panel.
    if (QTextCursor(b).currentFrame() != doc.rootFrame()) continue;
    const QTextBlockFormat bf = b.blockFormat();
    const bool code = isCodeBlock(bf);
    // Code inside a quote counts as code, so it ends the quote's run and stands on the code
    // ground.
    const bool quote = !code && bf.intProperty(QTextFormat::BlockQuoteLevel) > 0;
    if (!code && !quote) continue;
    // A block's length includes its separator: a block at 10 with 5 characters has length 6, so
    // its end is 15, the last cursor position inside it.
    const int end = b.position() + b.length() - 1;
    // The run grows if the block directly before this one belongs to it and is of the same kind. A
    // paragraph or table in between starts a new panel.
    if (!runs.isEmpty() && runs.last().code == code && doc.findBlock(runs.last().to).next() == b)
      runs.last().to = end;
    else
      runs << Run{b.position(), end, code};
  }
  // Back to front, because a frame adds characters and shifts the positions after it; the runs
  // still to do lie before it and stay valid.
  for (auto it = runs.crbegin(); it != runs.crend(); ++it) {
    QTextFrameFormat ff;
    ff.setBackground(it->code ? s.codeBlockGround : s.quoteGround);
    ff.setPadding(it->code ? 10 : 8);
    ff.setLeftMargin(0);
    ff.setTopMargin(4);
    ff.setBottomMargin(s.blockGap + 2);
    ff.setBorder(0);
    ff.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    QTextCursor cur(&doc);
    cur.setPosition(it->from);
    // insertFrame encloses the selection, so the run's text moves into the new frame.
    cur.setPosition(it->to, QTextCursor::KeepAnchor);
    cur.insertFrame(ff);
  }
}

}  // namespace

// Sizes, weights and line heights stay at the struct's defaults. strongColour stays invalid, so
// bold text takes the text colour.
MarkdownStyle moduleMarkdownStyle(bool dark) {
  MarkdownStyle s;
  s.pixelSizes = true;
  s.h1Colour = dark ? QColor(0x80, 0xCB, 0xC4) : QColor(0x00, 0x69, 0x5C);
  s.h2Colour = dark ? QColor(0x4D, 0xB6, 0xAC) : QColor(0x00, 0x79, 0x6B);
  s.h3Colour = dark ? QColor(0xB2, 0xDF, 0xDB) : QColor(0x00, 0x89, 0x7B);
  s.text = dark ? QColor(0xE6, 0xE9, 0xEF) : QColor(0x1E, 0x24, 0x33);
  s.inlineCodeText = dark ? QColor(0x80, 0xCB, 0xC4) : QColor(0x00, 0x4D, 0x40);
  s.inlineCodeGround = dark ? QColor(0x2A, 0x33, 0x40) : QColor(0xEC, 0xEF, 0xF1);
  s.codeBlockText = dark ? QColor(0xE6, 0xED, 0xF3) : QColor(0x24, 0x29, 0x2F);
  s.codeBlockGround = dark ? QColor(0x24, 0x2A, 0x36) : QColor(0xF1, 0xF3, 0xF5);
  s.quoteGround = dark ? QColor(0x1F, 0x33, 0x33) : QColor(0xE0, 0xF2, 0xF1);
  s.quoteText = s.text;
  s.tableRule = dark ? QColor(0x4A, 0x50, 0x5E) : QColor(0xCF, 0xD6, 0xDE);
  s.tableHeadGround = dark ? QColor(0x1F, 0x3A, 0x38) : QColor(0xE0, 0xF2, 0xF1);
  return s;
}

// Starts from the light palette and replaces the unit together with the sizes; heading weights and
// line heights are kept. The fractional 10.5 and 9.5 rely on points, as pixels would be rounded.
MarkdownStyle modulePrintStyle() {
  MarkdownStyle s = moduleMarkdownStyle(false);
  s.pixelSizes = false;
  s.h1Size = 18;
  s.h2Size = 14;
  s.h3Size = 12;
  s.bodySize = 10.5;
  s.codeSize = 9.5;
  s.bodyLineHeight = 1.3;
  s.listIndent = 18;
  s.blockGap = 6;
  return s;
}

// Sets a strongColour of its own, so bold text stands out from the body colour. blockGap keeps its
// default of 8.
MarkdownStyle manualMarkdownStyle() {
  MarkdownStyle s;
  s.pixelSizes = true;
  const QColor purple(0x6C, 0x63, 0xFF);
  s.h1Size = 20;
  s.h1Weight = 700;
  s.h1LineHeight = 2.0;
  s.h2Size = 17;
  s.h2Weight = 700;
  s.h2LineHeight = 2.0;
  s.h3Size = 15;
  s.h3Weight = 600;
  s.h3LineHeight = 1.8;
  s.h1Colour = QColor(0x1E, 0x1B, 0x4B);
  s.h2Colour = purple;
  s.h3Colour = QColor(0x1E, 0x1B, 0x4B);
  s.text = QColor(0x33, 0x3A, 0x4D);
  s.strongColour = QColor(0x1E, 0x1B, 0x4B);
  s.bodySize = 14;
  s.bodyLineHeight = 1.7;
  s.codeSize = 13;
  s.inlineCodeText = QColor(0x5B, 0x4B, 0xDB);
  s.inlineCodeGround = QColor(0xF0, 0xEE, 0xFF);
  s.codeBlockText = QColor(0xE6, 0xED, 0xF3);
  s.codeBlockGround = QColor(0x1E, 0x1E, 0x2E);
  s.quoteGround = QColor(0xF3, 0xF1, 0xFF);
  s.quoteText = QColor(0x3B, 0x35, 0x7A);
  s.tableRule = QColor(0xDD, 0xDA, 0xF0);
  s.tableHeadGround = QColor(0xEE, 0xEC, 0xFF);
  s.listIndent = 24;
  return s;
}

// Expects the imported text to be in place already; blocks added afterwards are not styled.
// Headings deeper than level 3 use the h3 values.
void applyMarkdownStyle(QTextDocument& doc, const MarkdownStyle& s) {
  const QColor strong = s.strongColour.isValid() ? s.strongColour : s.text;
  // Formats are collected first: setting one can merge fragments and so
  // move the iterator's ground.
  QList<std::pair<QTextCursor, QTextCharFormat>> runs;
  QList<std::pair<QTextBlock, QTextBlockFormat>> blocks;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    QTextBlockFormat bf = b.blockFormat();
    const int level = bf.headingLevel();
    const bool code = isCodeBlock(bf);
    const bool quote = bf.intProperty(QTextFormat::BlockQuoteLevel) > 0;
    // The order settles mixed cases: a heading inside a quote gets the heading look, and code
    // inside a quote the code look.
    if (level > 0) {
      const double lh = level == 1 ? s.h1LineHeight : level == 2 ? s.h2LineHeight : s.h3LineHeight;
      // Proportional height is given in percent: a line height of 2.0 becomes 200.
      bf.setLineHeight(lh * 100, QTextBlockFormat::ProportionalHeight);
      bf.setTopMargin(level == 1 ? 4 : 12);
      bf.setBottomMargin(6);
    } else if (code) {
      // The panel is the frame around the lines (below), not each line.
      bf.clearBackground();
      bf.setLineHeight(120, QTextBlockFormat::ProportionalHeight);
      // Without margins the code lines touch each other, and the frame's padding alone sets their
      // distance from the panel's edge.
      bf.setLeftMargin(0);
      bf.setTopMargin(0);
      bf.setBottomMargin(0);
    } else {
      // Table text is set at 125 percent, whatever body line height the style asks for.
      const bool inTable = QTextCursor(b).currentTable() != nullptr;
      bf.setLineHeight((inTable ? 1.25 : s.bodyLineHeight) * 100, QTextBlockFormat::ProportionalHeight);
      if (quote) {
        bf.clearBackground();
        bf.setLeftMargin(0);
        bf.setTopMargin(0);
        bf.setBottomMargin(0);
      }
    }
    blocks << std::pair{b, bf};
    for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment frag = it.fragment();
      if (!frag.isValid()) continue;
      QTextCharFormat cf = frag.charFormat();
      // An image's format carries its name and size, not text, so it is left alone.
      if (cf.isImageFormat()) continue;
      if (level > 0) {
        setSize(cf, level == 1 ? s.h1Size : level == 2 ? s.h2Size : s.h3Size, s.pixelSizes);
        cf.setFontWeight(level == 1 ? s.h1Weight : level == 2 ? s.h2Weight : s.h3Weight);
        cf.setForeground(level == 1 ? s.h1Colour : level == 2 ? s.h2Colour : s.h3Colour);
        setFamily(cf, kSans);
      } else if (code) {
        setSize(cf, s.codeSize, s.pixelSizes);
        cf.setForeground(s.codeBlockText);
        setFamily(cf, kMono);
        cf.setFontFixedPitch(true);
      } else if (isInlineCode(cf)) {
        setSize(cf, s.codeSize, s.pixelSizes);
        cf.setForeground(s.inlineCodeText);
        cf.setBackground(s.inlineCodeGround);
        setFamily(cf, kMono);
      } else {
        setSize(cf, s.bodySize, s.pixelSizes);
        setFamily(cf, kSans);
        // Links keep the colour they came with. Weight is tested before the quote, so bold text in
        // a quote takes the strong colour.
        if (!cf.isAnchor()) cf.setForeground(cf.fontWeight() >= 600 ? strong : quote ? s.quoteText : s.text);
      }
      QTextCursor cur(&doc);
      cur.setPosition(frag.position());
      cur.setPosition(frag.position() + frag.length(), QTextCursor::KeepAnchor);
      runs << std::pair{cur, cf};
    }
  }
  // One edit block joins all the changes below into a single undo step and holds back relayout
  // until its end.
  QTextCursor edit(&doc);
  edit.beginEditBlock();
  for (auto& [b, bf] : blocks) {
    QTextCursor cur(b);
    cur.setBlockFormat(bf);
    // An empty block (a blank code line) takes its height from the block's
    // own character format.
    if (b.length() <= 1) {
      QTextCharFormat cf = b.charFormat();
      setSize(cf, isCodeBlock(bf) ? s.codeSize : s.bodySize, s.pixelSizes);
      cur.setBlockCharFormat(cf);
    }
  }
  // setCharFormat replaces the whole format. Italics and link targets survive because each format
  // began as a copy of the fragment's own.
  for (auto& [cur, cf] : runs) cur.setCharFormat(cf);
  // Lists: the indent per level and the bullet colour follow the text.
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    if (QTextList* list = b.textList()) {
      QTextListFormat lf = list->format();
      // Each item of a list leads to the same list object; the mark lets the first item do the
      // work and the others skip it.
      if (lf.intProperty(QTextFormat::UserProperty) == 1) continue;
      lf.setProperty(QTextFormat::UserProperty, 1);
      lf.setIndent(qMax(1, lf.indent()));
      list->setFormat(lf);
    }
  }
  doc.setIndentWidth(s.listIndent);
  styleTables(doc.rootFrame(), s);
  // Frames go in last: they add blocks and shift positions, and the passes above are finished by
  // then.
  panels(doc, s);
  edit.endEditBlock();
}
