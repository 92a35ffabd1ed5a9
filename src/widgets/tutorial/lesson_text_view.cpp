#include "widgets/tutorial/lesson_text_view.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "painters/icons.h"

namespace {

const QColor kGreen(0x2E, 0x7D, 0x32);
const QColor kOrange(0xEF, 0x6C, 0x00);
const QColor kBlue(0x15, 0x65, 0xC0);
const QColor kPurple(0x7B, 0x1F, 0xA2);
const QColor kTeal(0x00, 0x79, 0x6B);
const QColor kTealDark(0x80, 0xCB, 0xC4);

QString css(const QColor& c) {
  return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alphaF(), 0, 'f', 3);
}
QColor withAlpha(QColor c, int alpha) {
  c.setAlpha(alpha);
  return c;
}
QString monoFamily() { return QFontDatabase::systemFont(QFontDatabase::FixedFont).family(); }

QLabel* iconLabel(Icon icon, const QColor& color, int size, QWidget* parent) {
  auto* l = new QLabel(parent);
  l->setPixmap(iconPixmap(icon, color, size, 2.0, kIconLight));
  l->setFixedSize(size, size);
  return l;
}

QColor branchColor(FlowBranch::Style s) {
  switch (s) {
    case FlowBranch::Style::yes: return kGreen;
    case FlowBranch::Style::decimal: return kBlue;
    case FlowBranch::Style::no: return kOrange;
    case FlowBranch::Style::example: return kPurple;
    case FlowBranch::Style::other: return kTeal;
  }
  return kTeal;
}
Icon branchIcon(FlowBranch::Style s) {
  switch (s) {
    case FlowBranch::Style::yes: return Icon::checkCircle;
    case FlowBranch::Style::decimal: return Icon::function;
    case FlowBranch::Style::no: return Icon::blocked;
    case FlowBranch::Style::example: return Icon::sparkle;
    case FlowBranch::Style::other: return Icon::tree;
  }
  return Icon::tree;
}
const char* branchStyleName(FlowBranch::Style s) {
  switch (s) {
    case FlowBranch::Style::yes: return "yes";
    case FlowBranch::Style::decimal: return "decimal";
    case FlowBranch::Style::no: return "no";
    case FlowBranch::Style::example: return "example";
    case FlowBranch::Style::other: return "other";
  }
  return "other";
}

}  // namespace

QString LessonTextView::kindName(LessonBlock::Kind kind) {
  switch (kind) {
    case LessonBlock::Kind::gap: return QStringLiteral("gap");
    case LessonBlock::Kind::code: return QStringLiteral("code");
    case LessonBlock::Kind::flow: return QStringLiteral("flow");
    case LessonBlock::Kind::table: return QStringLiteral("table");
    case LessonBlock::Kind::callout: return QStringLiteral("callout");
    case LessonBlock::Kind::paragraph: return QStringLiteral("paragraph");
  }
  return {};
}

QString LessonTextView::runsHtml(const InlineRuns& runs, const LessonTextStyle& style, int baseWeight) {
  QString html;
  const QString chip = css(withAlpha(style.text, 20));
  for (const InlineRun& run : runs) {
    const QString text = run.text.toHtmlEscaped();
    switch (run.kind) {
      case InlineRun::Kind::plain:
        html += baseWeight == 400 ? text : QStringLiteral("<span style=\"font-weight:%1\">%2</span>").arg(baseWeight).arg(text);
        break;
      case InlineRun::Kind::bold:
        html += QStringLiteral("<span style=\"font-weight:700\">") + text + QStringLiteral("</span>");
        break;
      case InlineRun::Kind::code:
        html += QStringLiteral("<span style=\"font-family:'%1'; font-size:%2px; background-color:%3\">&#8201;%4&#8201;</span>")
                    .arg(monoFamily().toHtmlEscaped())
                    .arg(style.codeSize())
                    .arg(chip, text);
        break;
    }
  }
  return html;
}

QLabel* LessonTextView::formattedLabel(const QString& html, const LessonTextStyle& style, QWidget* parent) {
  auto* l = new QLabel(parent);
  l->setTextFormat(Qt::RichText);
  l->setWordWrap(true);
  l->setTextInteractionFlags(Qt::TextSelectableByMouse);
  l->setText(QStringLiteral("<div style=\"line-height:160%; white-space:pre-wrap\">") + html + QStringLiteral("</div>"));
  l->setStyleSheet(QStringLiteral("QLabel { color: %1; font-size: %2px; background: transparent; }")
                       .arg(css(style.text))
                       .arg(style.bodySize()));
  return l;
}

QWidget* LessonTextView::codeBox(const QString& code, int pixelSize, bool dark, QWidget* parent) {
  auto* label = new QLabel;
  label->setObjectName(QStringLiteral("codeBoxText"));
  label->setTextFormat(Qt::PlainText);
  label->setText(code);
  QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  mono.setPixelSize(pixelSize);
  label->setFont(mono);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  const QColor fg = dark ? QColor(0x81, 0xC7, 0x84) : QColor(0x2E, 0x7D, 0x32);
  const QColor bg = dark ? QColor(0x0F, 0x17, 0x2A) : QColor(0xF1, 0xF3, 0xF5);
  label->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; padding: 10px 12px; }").arg(fg.name(), bg.name()));
  auto* scroll = new QScrollArea(parent);
  scroll->setObjectName(QStringLiteral("codeBox"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(label);
  scroll->setWidgetResizable(true);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  scroll->setMinimumWidth(40);
  // Room for the sideways scroll bar under the last line.
  scroll->setFixedHeight(label->sizeHint().height() + 8);
  scroll->setStyleSheet(QStringLiteral("QScrollArea#codeBox { background: %1; border-radius: 8px; }"
                                       "QScrollArea#codeBox > QWidget > QWidget { background: %1; }"
                                       "QScrollBar:horizontal { height: 6px; background: transparent; margin: 0 8px; }"
                                       "QScrollBar::handle:horizontal { background: rgba(128,128,128,130); border-radius: 3px; min-width: 24px; }"
                                       "QScrollBar::add-line:horizontal, QScrollBar::sub-line:horizontal { width: 0; }")
                            .arg(bg.name()));
  return scroll;
}

LessonTextView::LessonTextView(const QString& text, const LessonTextStyle& style, QWidget* parent)
    : QWidget(parent), style_(style) {
  setObjectName(QStringLiteral("lessonText"));
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(0);
  for (const LessonBlock& block : LessonText::parse(text).blocks()) {
    QWidget* w = build(block);
    w->setObjectName(QStringLiteral("lessonBlock:") + kindName(block.kind));
    kinds_.append(block.kind);
    v->addWidget(w);
    const int below = block.kind == LessonBlock::Kind::gap ? 0 : block.kind == LessonBlock::Kind::paragraph ? 8 : 12;
    if (below) v->addSpacing(below);
  }
}

QWidget* LessonTextView::build(const LessonBlock& block) {
  switch (block.kind) {
    case LessonBlock::Kind::gap: {
      auto* gap = new QWidget(this);
      gap->setFixedHeight(8);
      return gap;
    }
    case LessonBlock::Kind::code: return codeBox(block.code, style_.codeSize(), style_.dark, this);
    case LessonBlock::Kind::callout: return callout(block);
    case LessonBlock::Kind::table: return table(block);
    case LessonBlock::Kind::flow: return flow(block);
    case LessonBlock::Kind::paragraph: return paragraph(block);
  }
  return new QWidget(this);
}

QWidget* LessonTextView::paragraph(const LessonBlock& block) {
  QString html;
  for (const ParagraphLine& line : block.lines) {
    for (int i = 0; i < line.breaksBefore; ++i) html += QStringLiteral("<br>");
    switch (line.kind) {
      case ParagraphLine::Kind::bullet:
        html += QStringLiteral("\u2022\u2002") + runsHtml(line.runs, style_);
        break;
      case ParagraphLine::Kind::numbered:
        html += QStringLiteral("<span style=\"font-weight:600\">") + line.number.toHtmlEscaped() +
                QStringLiteral(". </span>") + runsHtml(line.runs, style_);
        break;
      case ParagraphLine::Kind::rule:
        html += QStringLiteral("<hr style=\"margin-top:8px; margin-bottom:8px\">");
        break;
      case ParagraphLine::Kind::plain:
        html += runsHtml(line.runs, style_);
        break;
    }
  }
  return formattedLabel(html, style_, this);
}

QWidget* LessonTextView::callout(const LessonBlock& block) {
  QColor accent = kBlue;
  Icon icon = Icon::info;
  QColor pale(0xE3, 0xF2, 0xFD);
  if (block.callout == u"tip") {
    accent = kGreen;
    icon = Icon::lightbulb;
    pale = QColor(0xE8, 0xF5, 0xE9);
  } else if (block.callout == u"warn") {
    accent = kOrange;
    icon = Icon::warning;
    pale = QColor(0xFF, 0xF3, 0xE0);
  }
  if (style_.dark) pale = withAlpha(accent, 0x1A);
  auto* box = new QFrame(this);
  box->setProperty("calloutKind", block.callout);
  box->setProperty("lessonBox", QStringLiteral("callout"));
  box->setStyleSheet(QStringLiteral("QFrame[lessonBox=\"callout\"] { background: %1; border-left: 4px solid %2; border-radius: 6px; }")
                         .arg(css(pale), accent.name()));
  auto* v = new QVBoxLayout(box);
  v->setContentsMargins(14, 10, 12, 10);
  v->setSpacing(4);
  auto* head = new QHBoxLayout;
  head->setSpacing(6);
  head->addWidget(iconLabel(icon, accent, 16, box));
  auto* title = new QLabel(LessonText::calloutTitle(block.callout), box);
  title->setObjectName(QStringLiteral("calloutTitle"));
  title->setStyleSheet(QStringLiteral("color: %1; font-weight: 700; font-size: 12px; background: transparent;").arg(accent.name()));
  head->addWidget(title);
  head->addStretch(1);
  v->addLayout(head);
  QStringList lines;
  for (const InlineRuns& runs : block.calloutLines) lines.append(runsHtml(runs, style_));
  v->addWidget(formattedLabel(lines.join(QStringLiteral("<br>")), style_, box));
  return box;
}

QWidget* LessonTextView::table(const LessonBlock& block) {
  auto* box = new QFrame(this);
  if (block.header.isEmpty()) {
    box->setFixedHeight(0);
    return box;
  }
  const QColor teal = style_.dark ? kTealDark : kTeal;
  box->setProperty("lessonBox", QStringLiteral("table"));
  box->setStyleSheet(QStringLiteral("QFrame[lessonBox=\"table\"] { border: 1px solid %1; border-radius: 8px; background: transparent; }")
                         .arg(teal.name()));
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(1, 1, 1, 1);
  grid->setSpacing(0);
  const int columns = int(block.header.size());
  const QColor divider = withAlpha(teal, 90);
  const auto vline = [&](int row, int column) {
    auto* d = new QFrame(box);
    d->setFixedWidth(1);
    d->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(css(divider)));
    grid->addWidget(d, row, column);
  };
  const auto cell = [&](const TableCell& c, bool header) -> QWidget* {
    if (header || c.mark == TableCell::Mark::none) {
      QLabel* l = formattedLabel(runsHtml(c.runs, style_, header ? 600 : 400), style_, box);
      l->setContentsMargins(10, 6, 10, 6);
      return l;
    }
    auto* w = new QWidget(box);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(10, 6, 10, 6);
    h->setSpacing(6);
    const bool yes = c.mark == TableCell::Mark::yes;
    QLabel* mark = iconLabel(yes ? Icon::checkCircle : Icon::blocked, yes ? kGreen : kOrange, 16, w);
    mark->setObjectName(yes ? QStringLiteral("cellMark:yes") : QStringLiteral("cellMark:no"));
    h->addWidget(mark);
    auto* t = new QLabel(c.text, w);
    t->setTextFormat(Qt::PlainText);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(style_.codeSize() + 1);
    mono.setWeight(QFont::DemiBold);
    t->setFont(mono);
    t->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(css(style_.text)));
    h->addWidget(t);
    h->addStretch(1);
    return w;
  };
  // Columns: cell, divider, cell, ... ; rows: header, then line + row pairs.
  const auto addRow = [&](const QList<TableCell>& cells, int row, bool header) {
    for (int c = 0; c < columns; ++c) {
      QWidget* w = cell(cells.value(c), header);
      w->setObjectName(header ? QStringLiteral("tableHeader:%1").arg(c) : QStringLiteral("tableCell:%1:%2").arg((row - 1) / 2).arg(c));
      grid->addWidget(w, row, 2 * c);
      if (c + 1 < columns) vline(row, 2 * c + 1);
    }
  };
  auto* band = new QFrame(box);
  band->setStyleSheet(QStringLiteral("background: %1; border: none; border-top-left-radius: 7px; border-top-right-radius: 7px;")
                          .arg(css(withAlpha(teal, style_.dark ? 60 : 38))));
  grid->addWidget(band, 0, 0, 1, 2 * columns - 1);
  addRow(block.header, 0, true);
  for (int r = 0; r < block.rows.size(); ++r) {
    auto* line = new QFrame(box);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(css(withAlpha(style_.text, 30))));
    grid->addWidget(line, 2 * r + 1, 0, 1, 2 * columns - 1);
    addRow(block.rows[r], 2 * r + 2, false);
  }
  for (int c = 0; c < columns; ++c) grid->setColumnStretch(2 * c, 1);
  return box;
}

QWidget* LessonTextView::flow(const LessonBlock& block) {
  const QColor accent = style_.dark ? kTealDark : kTeal;
  auto* card = new QFrame(this);
  card->setProperty("lessonBox", QStringLiteral("flow"));
  card->setStyleSheet(QStringLiteral("QFrame[lessonBox=\"flow\"] { border: 1px solid %1; border-radius: 8px; background: transparent; }")
                          .arg(css(withAlpha(accent, 120))));
  auto* v = new QVBoxLayout(card);
  v->setContentsMargins(1, 1, 1, 10);
  v->setSpacing(0);
  auto* band = new QFrame(card);
  band->setStyleSheet(QStringLiteral("background: %1; border: none; border-top-left-radius: 7px; border-top-right-radius: 7px;")
                          .arg(css(withAlpha(accent, style_.dark ? 60 : 38))));
  auto* bh = new QHBoxLayout(band);
  bh->setContentsMargins(12, 8, 12, 8);
  bh->setSpacing(8);
  bh->addWidget(iconLabel(Icon::tree, accent, 16, band));
  bh->addWidget(formattedLabel(runsHtml(block.flowTitle, style_, 600), style_, band), 1);
  v->addWidget(band);
  v->addSpacing(10);
  for (int i = 0; i < block.branches.size(); ++i) {
    const FlowBranch& b = block.branches[i];
    if (i > 0) {
      auto* connector = new QFrame(card);
      connector->setFixedSize(2, 10);
      connector->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(accent.name()));
      auto* row = new QHBoxLayout;
      row->setContentsMargins(0, 0, 0, 0);
      row->addSpacing(28);
      row->addWidget(connector);
      row->addStretch(1);
      v->addLayout(row);
    }
    auto* box = new QFrame(card);
    box->setObjectName(QStringLiteral("flowBranch:%1").arg(i));
    box->setProperty("branchStyle", QString::fromLatin1(branchStyleName(b.style)));
    const QColor color = branchColor(b.style);
    auto* outer = new QHBoxLayout;
    outer->setContentsMargins(10, 0, 10, 0);
    outer->addWidget(box);
    v->addLayout(outer);
    if (!b.shown) {
      box->setFixedHeight(0);
      continue;
    }
    box->setProperty("lessonBox", QStringLiteral("branch"));
    box->setStyleSheet(QStringLiteral("QFrame[lessonBox=\"branch\"] { background: %1; border-left: 3px solid %2; border-radius: 6px; }")
                           .arg(css(withAlpha(color, style_.dark ? 26 : 13)), color.name()));
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(10, 8, 10, 8);
    h->setSpacing(10);
    QLabel* icon = iconLabel(branchIcon(b.style), color, 18, box);
    h->addWidget(icon, 0, Qt::AlignTop);
    auto* col = new QVBoxLayout;
    col->setSpacing(4);
    if (!b.label.isEmpty()) {
      QLabel* label = formattedLabel(runsHtml(b.labelRuns, style_, 600), style_, box);
      label->setObjectName(QStringLiteral("branchLabel"));
      label->setStyleSheet(label->styleSheet().replace(css(style_.text), color.name()));
      col->addWidget(label);
    }
    if (!b.code.isEmpty()) {
      auto* code = new QLabel(b.code, box);
      code->setObjectName(QStringLiteral("branchCode"));
      code->setTextFormat(Qt::PlainText);
      code->setWordWrap(true);
      code->setTextInteractionFlags(Qt::TextSelectableByMouse);
      QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
      mono.setPixelSize(style_.codeSize());
      code->setFont(mono);
      code->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 4px; padding: 4px 8px;")
                              .arg(css(style_.text), css(withAlpha(accent, style_.dark ? 40 : 24))));
      col->addWidget(code);
    }
    if (!b.result.isEmpty()) {
      auto* result = new QLabel(QStringLiteral("\u2192 ") + b.result, box);
      result->setObjectName(QStringLiteral("branchResult"));
      result->setTextFormat(Qt::PlainText);
      result->setWordWrap(true);
      QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
      mono.setPixelSize(style_.codeSize());
      result->setFont(mono);
      result->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(style_.dark ? "#9E9E9E" : "#757575"));
      col->addWidget(result);
    }
    h->addLayout(col, 1);
  }
  return card;
}
