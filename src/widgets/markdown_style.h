#pragma once
// How Markdown looks once Qt's importer has read it: the importer gives
// headings, code and tables their structure but hardly any look, so the
// module page, the manual and the module PDF restyle the document here.
//
//   applyMarkdownStyle(doc, style)   every block and table of `doc`
//
// Sizes are pixels on screen and points in print. A heading's size replaces the importer's relative
// size; code blocks and block quotes get their ground as a block background
// (a text document draws no rounded panels).

#include <QColor>

class QTextDocument;
class QTextCursor;

struct MarkdownStyle {
  bool pixelSizes = true;        // sizes below are pixels (screen) or points (print)
  double h1Size = 24, h2Size = 20, h3Size = 16;
  int h1Weight = 700, h2Weight = 600, h3Weight = 600;
  double h1LineHeight = 1.0, h2LineHeight = 1.0, h3LineHeight = 1.0;
  QColor h1Colour, h2Colour, h3Colour;
  double bodySize = 14;
  double bodyLineHeight = 1.6;   // proportional line height of paragraphs and list items
  QColor text;
  QColor strongColour;           // bold runs; invalid: the text colour
  double codeSize = 13;
  QColor inlineCodeText, inlineCodeGround;
  QColor codeBlockText, codeBlockGround;
  QColor quoteGround, quoteText;
  QColor tableRule, tableHeadGround;
  double listIndent = 24;        // pixels per list level
  double blockGap = 8;           // space below a paragraph, list or table
};

// The look of the module page, in the teal scheme of the light or dark theme.
MarkdownStyle moduleMarkdownStyle(bool dark);
// The same in print sizes, on white paper.
MarkdownStyle modulePrintStyle();
// The manual's look (purple accents, on its white card).
MarkdownStyle manualMarkdownStyle();

void applyMarkdownStyle(QTextDocument& document, const MarkdownStyle& style);
