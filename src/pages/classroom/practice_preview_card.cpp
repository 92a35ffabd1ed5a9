/*
 * Shows teachers the practice task templates of a chosen phase and language: a summary with
 * clickable phase chips, two choice boxes, a load button and the loaded tasks, each with a
 * read-only coloured view of its template. State lives in the PracticePreviewController: input
 * goes to its setters or to load, and its changed signal calls render, which copies the state back
 * into the widgets. The summary and result areas are rebuilt only when a key string built from
 * their content differs from the last one shown. In the template view, text block n stands for
 * lines_[n], and highlighter, tint, bar and height all rely on that.
 */
#include "pages/classroom/practice_preview_card.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "pages/classroom/classroom_widgets.h"
#include "pages/classroom/practice_look.h"
#include "painters/icons.h"
#include "shell/app_scope.h"
#include "shell/app_theme.h"
#include "widgets/spinner.h"

using practice_preview::TokenKind;

namespace {

// The template view's colours (VS Code Dark+).
const QColor kComment(0xFF6A9955u);
const QColor kKeyword(0xFF569CD6u);
const QColor kString(0xFFCE9178u);
const QColor kNumber(0xFFB5CEA8u);
const QColor kRegionText(0xFFFDE68Au);
// Built with fromRgba because the plain QColor constructor for a packed value drops the alpha.
// Here alpha 0x21 is 33 of 255, about 13 percent, so the background shows through.
const QColor kRegionFill(QColor::fromRgba(0x21FBBF24u));
const QColor kRegionBar(0xFFFBBF24u);
const QColor kLineNumber(0xFF7B8496u);
const QColor kBackground(0xFF0D1433u);
const QColor kDefaultText(0xFFD4D4D4u);
const QColor kNoteRed(0xFFFF8A80u);

// Maps a token kind to its colour. The keyword case breaks out to the last return, so a value
// outside the four cases would get the keyword colour too.
QColor tokenColor(TokenKind kind) {
  switch (kind) {
    case TokenKind::comment: return kComment;
    case TokenKind::string: return kString;
    case TokenKind::number: return kNumber;
    case TokenKind::keyword: break;
  }
  return kKeyword;
}

// Applies the lines' runs to their blocks.
class PreviewHighlighter : public QSyntaxHighlighter {
 public:
  // Keeps only a reference to the view's list, so that list must outlive the highlighter and stay
  // in step with the document's blocks. The document becomes the parent and deletes the
  // highlighter.
  PreviewHighlighter(QTextDocument* doc, const QList<practice_preview::TemplateLine>& lines)
      : QSyntaxHighlighter(doc), lines_(lines) {}

 protected:
  void highlightBlock(const QString& text) override {
    const int n = currentBlock().blockNumber();
    // A block with no entry in the list stays unformatted instead of reading past its end.
    if (n < 0 || n >= lines_.size()) return;
    const practice_preview::TemplateLine& line = lines_[n];
    // A region line gets one colour over its full length and returns here, so its token runs are
    // not used.
    if (line.region) {
      QTextCharFormat f;
      f.setForeground(kRegionText);
      setFormat(0, int(text.size()), f);
      return;
    }
    // Start and length are character positions within this line. Characters that no run covers
    // keep the default text colour from the style sheet.
    for (const practice_preview::TokenRun& run : line.runs) {
      QTextCharFormat f;
      f.setForeground(tokenColor(run.kind));
      setFormat(run.start, run.length, f);
    }
  }

 private:
  const QList<practice_preview::TemplateLine>& lines_;
};

QFont monoFont() {
  QFont f(QStringLiteral("DejaVu Sans Mono"));
  // If the named family is not installed, the hint makes Qt pick another fixed-width font, so code
  // columns still line up.
  f.setStyleHint(QFont::Monospace);
  f.setPointSizeF(11);
  return f;
}

}  // namespace

// The strip of line numbers left of the text. It holds no data: its paint event hands over to the
// view's paintGutter, which knows the block positions. As a child of the view it is deleted with
// it.
class PreviewGutter : public QWidget {
 public:
  explicit PreviewGutter(PracticeTemplatePreview* view) : QWidget(view), view_(view) {}

 protected:
  void paintEvent(QPaintEvent* event) override { view_->paintGutter(event); }

 private:
  PracticeTemplatePreview* view_;
};

// ---- the template view ----------------------------------------------------------------------------

PracticeTemplatePreview::PracticeTemplatePreview(const QString& templateText, const QString& lang, QWidget* parent)
    : QPlainTextEdit(parent), lines_(practice_preview::templateLines(templateText, lang)), gutter_(new PreviewGutter(this)) {
  setObjectName(QStringLiteral("practiceTemplatePreview"));
  setReadOnly(true);
  // Set after setReadOnly, which puts interaction flags of its own in place. Text can be selected
  // and copied with mouse or keyboard but not edited.
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  // Wrapping at the widget's width makes the needed height depend on the width, which is why
  // resizeEvent checks the size hint again.
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFont(monoFont());
  setFrameShape(QFrame::NoFrame);
  setStyleSheet(QStringLiteral("PracticeTemplatePreview { background: %1; color: %2; border: 1px solid %3; "
                               "border-radius: 8px; selection-background-color: #264F78; }")
                    .arg(kBackground.name(), kDefaultText.name(), QColor(0x2A, 0x33, 0x5C).name()));
  // One newline between entries gives each its own block, so block number n matches lines_[n]. An
  // entry with a newline inside would shift every later match.
  QStringList texts;
  for (const auto& line : lines_) texts << line.text;
  // sizeHint reads this margin back and counts it twice, for top and bottom.
  document()->setDocumentMargin(6);
  setPlainText(texts.join(QLatin1Char('\n')));
  new PreviewHighlighter(document(), lines_);
  // The regions' tint spans the whole row.
  QTextCursor c(document());
  for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
    if (b.blockNumber() >= lines_.size() || !lines_[b.blockNumber()].region) continue;
    QTextBlockFormat f = b.blockFormat();
    f.setBackground(kRegionFill);
    c.setPosition(b.position());
    c.setBlockFormat(f);
  }
  // Keeps a left margin free of text, where resizeEvent places the gutter.
  setViewportMargins(gutterWidth(), 0, 0, 0);
  setFocusPolicy(Qt::StrongFocus);
  // As tall as its wrapped lines: the panel scrolls, not the template.
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setAccessibleName(QStringLiteral("Template"));
}

// Room for the widest line number plus 14 pixels, with at least two digits so short templates get
// the same width. With digits 7 pixels wide, 9 lines give 14 + 2 * 7 = 28 and 120 lines give 14 +
// 3 * 7 = 35.
int PracticeTemplatePreview::gutterWidth() const {
  const int digits = int(QString::number(std::max<qsizetype>(1, lines_.size())).size());
  return 14 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * std::max(2, digits);
}

// Counts visual lines, so a block wrapped into three counts as three; a block not laid out yet
// counts as one. With a line spacing of 17, ten lines give 170 + 12 for the margins + 6 = 188,
// while three give 69 and are raised to the minimum of 96.
QSize PracticeTemplatePreview::sizeHint() const {
  int visual = 0;
  for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
    visual += b.layout() && b.layout()->lineCount() > 0 ? b.layout()->lineCount() : 1;
  const int h = visual * fontMetrics().lineSpacing() + int(2 * document()->documentMargin()) + 6;
  return QSize(320, std::max(96, h));
}

// The base class goes first so that the text has its new width before the height is worked out.
// The gutter is in no layout and must be placed by hand.
void PracticeTemplatePreview::resizeEvent(QResizeEvent* event) {
  QPlainTextEdit::resizeEvent(event);
  const QRect cr = contentsRect();
  gutter_->setGeometry(QRect(cr.left(), cr.top(), gutterWidth(), cr.height()));
  // A new width can change the wrapping and so the height. Asking for a new layout only when the
  // heights differ lets the resizing come to rest.
  if (sizeHint().height() != height()) updateGeometry();
}

// An ignored wheel event goes on to the parent widget, so turning the wheel over a template can
// scroll what surrounds it.
void PracticeTemplatePreview::wheelEvent(QWheelEvent* event) { event->ignore(); }

void PracticeTemplatePreview::paintEvent(QPaintEvent* event) {
  // The base class paints text and row tint first; the region bars then go on top, at the left
  // edge of the viewport.
  QPlainTextEdit::paintEvent(event);
  QPainter p(viewport());
  for (QTextBlock b = firstVisibleBlock(); b.isValid(); b = b.next()) {
    const QRectF r = blockBoundingGeometry(b).translated(contentOffset());
    // Blocks come in order from top to bottom, so the first one below the viewport ends the loop.
    if (r.top() > viewport()->height()) break;
    if (b.blockNumber() < lines_.size() && lines_[b.blockNumber()].region)
      p.fillRect(QRectF(0, r.top(), 2, r.height()), kRegionBar);
  }
}

// Must run inside the gutter's own paint event, since it opens a painter on that widget. Gutter
// and viewport start at the same height, so block positions of the viewport can be used here
// unchanged.
void PracticeTemplatePreview::paintGutter(QPaintEvent*) {
  QPainter p(gutter_);
  p.fillRect(gutter_->rect(), kBackground);
  p.setPen(kLineNumber);
  p.setFont(font());
  // Leaves 8 pixels between the right-aligned numbers and the text.
  const int w = gutter_->width() - 8;
  for (QTextBlock b = firstVisibleBlock(); b.isValid(); b = b.next()) {
    const QRectF r = blockBoundingGeometry(b).translated(contentOffset());
    if (r.top() > gutter_->height()) break;
    // The box is one line high, so a wrapped block shows its number only beside its first visual
    // line. Block numbers start at 0, hence the + 1.
    p.drawText(QRectF(0, r.top(), w, fontMetrics().lineSpacing()), Qt::AlignRight | Qt::AlignVCenter,
               QString::number(b.blockNumber() + 1));
  }
}

// ---- the card ----------------------------------------------------------------------------------------

TeacherPracticePreviewCard::TeacherPracticePreviewCard(AppScope& scope, const std::optional<QString>& classCode,
                                                       QWidget* parent)
    : QFrame(parent), scope_(scope) {
  setObjectName(QStringLiteral("practicePreviewCard"));
  setProperty("card", true);
  const bool dark = scope_.isDark();
  auto* body = new QVBoxLayout(this);
  body->setContentsMargins(16, 14, 16, 16);
  body->setSpacing(10);

  auto* header = new QHBoxLayout;
  header->setSpacing(8);
  auto* icon = new QLabel(this);
  icon->setPixmap(iconPixmap(Icon::terminal, classroom_ui::amber(dark), 20));
  auto* title = new QLabel(QStringLiteral("Tugas Praktik — Pratinjau Template"), this);
  title->setFont(AppTheme::font(TypeScale::titleMedium, QFont::Bold));
  header->addWidget(icon);
  header->addWidget(title, 1);
  body->addLayout(header);

  intro_ = classroom_ui::plainLabel(QString(), this);
  intro_->setObjectName(QStringLiteral("practicePreviewIntro"));
  body->addWidget(intro_);

  summaryBox_ = new QWidget(this);
  summaryBox_->setObjectName(QStringLiteral("practiceSummary"));
  // The layout installs itself on the box. renderSummary casts it back to QVBoxLayout without a
  // check, so the type must stay the same; the result box below works alike.
  new QVBoxLayout(summaryBox_);
  summaryBox_->layout()->setContentsMargins(0, 0, 0, 0);
  body->addWidget(summaryBox_);

  auto* choices = new QHBoxLayout;
  choices->setSpacing(10);
  phaseChoice_ = new QComboBox(this);
  phaseChoice_->setObjectName(QStringLiteral("practicePhaseChoice"));
  phaseChoice_->setAccessibleName(QStringLiteral("Fase"));
  // The phase number is stored as item data. The handler and render go by that data, not by the
  // position or the label.
  for (int i = 1; i <= PracticePreviewController::kPhases; ++i) phaseChoice_->addItem(QStringLiteral("Fase %1").arg(i), i);
  langChoice_ = new QComboBox(this);
  langChoice_->setObjectName(QStringLiteral("practiceLangChoice"));
  langChoice_->setAccessibleName(QStringLiteral("Bahasa"));
  for (const auto& [key, label] : PracticePreviewController::languageChoices()) langChoice_->addItem(label, key);
  for (QComboBox* box : {phaseChoice_, langChoice_}) box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  choices->addWidget(phaseChoice_, 1);
  choices->addWidget(langChoice_, 1);
  body->addLayout(choices);

  load_ = new QPushButton(iconSet(Icon::refresh, classroom_ui::text(dark), 16, IconSetKind::doubleOnly), QString(), this);
  load_->setObjectName(QStringLiteral("practiceLoadButton"));
  load_->setProperty("variant", QStringLiteral("outlined"));
  auto* loadRow = new QHBoxLayout;
  loadRow->addWidget(load_);
  loadRow->addStretch(1);
  body->addLayout(loadRow);

  resultBox_ = new QWidget(this);
  resultBox_->setObjectName(QStringLiteral("practiceResult"));
  new QVBoxLayout(resultBox_);
  resultBox_->layout()->setContentsMargins(0, 0, 0, 0);
  resultBox_->layout()->setSpacing(12);
  body->addWidget(resultBox_);

  // Made after the widgets, because render touches all of them and runs as soon as the controller
  // reports a change.
  controller_ = new PracticePreviewController(classCode, this);
  connect(controller_, &PracticePreviewController::changed, this, &TeacherPracticePreviewCard::render);
  // The activated signal comes only from a choice by the user, not from setCurrentIndex, so render
  // can set the boxes without calling back into the controller.
  connect(phaseChoice_, &QComboBox::activated, this, [this](int index) {
    const QVariant v = phaseChoice_->itemData(index);
    if (v.isValid()) controller_->setPhase(v.toInt());
  });
  connect(langChoice_, &QComboBox::activated, this, [this](int index) {
    const QVariant v = langChoice_->itemData(index);
    if (v.isValid()) controller_->setLang(v.toString());
  });
  connect(load_, &QPushButton::clicked, controller_, &PracticePreviewController::load);
  // Gives the button its text and the boxes their first state; later updates come through the
  // changed signal.
  render();
}

// An empty code is passed on as no class at all, so the controller gets a single form for "none".
void TeacherPracticePreviewCard::setClassCode(const QString& classCode) {
  controller_->setClassCode(classCode.isEmpty() ? std::nullopt : std::optional<QString>(classCode));
}

// Brings every widget in line with the controller. It may run often: the plain fields are simply
// set again, and the two areas below skip the work when their keys are unchanged.
void TeacherPracticePreviewCard::render() {
  PracticePreviewController& c = *controller_;
  intro_->setText(c.intro());
  // The phase choice follows a chip; a phase outside 1..10 gets an entry of its own.
  int index = phaseChoice_->findData(c.phase());
  // The added entry stays in the box, so the next render finds it rather than adding it twice.
  // With ten entries, phase 12 is appended at index 10.
  if (index < 0) {
    phaseChoice_->addItem(QStringLiteral("Fase %1").arg(c.phase()), c.phase());
    index = phaseChoice_->count() - 1;
  }
  phaseChoice_->setCurrentIndex(index);
  // findData gives -1 for a key that is not in the list, which would leave the box blank; max
  // turns that into the first entry.
  langChoice_->setCurrentIndex(std::max(0, langChoice_->findData(c.lang())));
  load_->setText(c.loading() ? QStringLiteral("Memuat…") : QStringLiteral("Muat Template"));
  // Disabled while loading, so a second click cannot start another load.
  load_->setEnabled(!c.loading());
  practice_look::setBusy(load_, c.loading());
  renderSummary();
  renderResult();
}

void TeacherPracticePreviewCard::renderSummary() {
  PracticePreviewController& c = *controller_;
  const bool dark = scope_.isDark();
  // Rebuilt only when what it shows changes.
  QString key = c.summaryLoading() ? QStringLiteral("loading") : c.summaryError().value_or(QString());
  const QList<PracticePhaseSummary> phases = c.summaryPhases();
  if (!c.summaryLoading() && !c.summaryError()) {
    // The phase is part of the key because the chosen chip looks different. The sign after each
    // chip text records its active badge, so a change of that flag alone also causes a rebuild.
    key = c.summary() ? QStringLiteral("summary:%1").arg(c.phase()) : QStringLiteral("none");
    for (const PracticePhaseSummary& p : phases) key += QLatin1Char('|') + PracticePreviewController::chipText(p) + (p.active ? QStringLiteral("+") : QStringLiteral("-"));
  }
  // Returning here leaves the existing chips in place, along with any keyboard focus on them.
  if (key == shownSummaryKey_) return;
  shownSummaryKey_ = key;
  practice_look::clearLayout(summaryBox_->layout());
  auto* v = static_cast<QVBoxLayout*>(summaryBox_->layout());
  const auto note = [&](const QString& text, const QColor& color) {
    QLabel* l = classroom_ui::plainLabel(text, summaryBox_);
    l->setObjectName(QStringLiteral("practiceNote"));
    l->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: 8px; padding: 8px 10px; }")
                         .arg(color.name(), practice_look::rgba(classroom_ui::muted(dark), 22)));
    v->addWidget(l);
  };
  if (c.summaryLoading()) {
    v->addWidget(new SpinnerWidget(18, summaryBox_));
  } else if (c.summaryError()) {
    note(*c.summaryError(), kNoteRed);
  } else if (c.summary()) {
    if (phases.isEmpty()) {
      note(QStringLiteral("Belum ada assignment yang disiapkan untuk kelas ini."), classroom_ui::muted(dark));
    } else {
      v->addWidget(classroom_ui::plainLabel(QStringLiteral("Ringkasan per fase (assignment · test case):"), summaryBox_));
      auto* chips = new FlowRow(summaryBox_, 8);
      for (const PracticePhaseSummary& p : phases) {
        const bool chosen = p.phase == c.phase();
        const QColor accent = chosen ? classroom_ui::amber(dark) : classroom_ui::muted(dark);
        auto* chip = new QPushButton(chips);
        chip->setObjectName(QStringLiteral("phaseChip:%1").arg(p.phase));
        chip->setCursor(Qt::PointingHandCursor);
        chip->setAccessibleName(PracticePreviewController::chipText(p));
        chip->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 1px solid %2; border-radius: 14px; }"
                                           "QPushButton:focus { border: 2px solid %3; }")
                                .arg(chosen ? practice_look::rgba(accent, 40) : QStringLiteral("transparent"),
                                     practice_look::rgba(accent, chosen ? 200 : 90), classroom_ui::amber(dark).name()));
        auto* h = new QHBoxLayout(chip);
        h->setContentsMargins(10, 5, 10, 5);
        h->setSpacing(6);
        QLabel* t = classroom_ui::plainLabel(PracticePreviewController::chipText(p), chip, false);
        t->setStyleSheet(QStringLiteral("QLabel { color: %1; background: transparent; font-size: 12px; }")
                             .arg((chosen ? classroom_ui::amber(dark) : classroom_ui::text(dark)).name()));
        // Mouse events pass through the label, so hover and click land on the chip below it.
        t->setAttribute(Qt::WA_TransparentForMouseEvents);
        h->addWidget(t);
        if (p.active) {
          QLabel* b = practice_look::badge(QStringLiteral("aktif"), classroom_ui::green(dark), chip);
          b->setAttribute(Qt::WA_TransparentForMouseEvents);
          h->addWidget(b);
        }
        // A QPushButton works out its size from its own text and icon, both empty here, and not
        // from a layout inside it. Without this minimum the chip could be smaller than its labels.
        chip->setMinimumSize(h->sizeHint());
        // Copied to a local for the lambda: p refers into a list that is gone by the time the chip
        // is clicked.
        const int phase = int(p.phase);
        connect(chip, &QPushButton::clicked, controller_, [this, phase] { controller_->setPhase(phase); });
        chips->addWidget(chip);
      }
      v->addWidget(chips);
    }
  }
  // With no summary, error or loading state the box is empty. Hiding it keeps the card's layout
  // from leaving a gap for it.
  summaryBox_->setVisible(v->count() > 0);
}

// Shows one of three things, in this order: the spinner while loading, a note if the controller
// has one, or else the tasks. The key follows the same order.
void TeacherPracticePreviewCard::renderResult() {
  PracticePreviewController& c = *controller_;
  const bool dark = scope_.isDark();
  const std::optional<QString> note = c.resultNote();
  QString key = c.loading() ? QStringLiteral("loading") : note ? QStringLiteral("note:") + *note : QString();
  // Each task adds its id, version and a hash of its texts, so an edit under the same version
  // still causes a rebuild. Task 7 in version 2 adds "|7:2:" and the hash, which keeps the key
  // short however long the template is.
  if (!c.loading() && !note)
    for (const PracticeAssignment& a : c.assignments())
      key += QStringLiteral("|%1:%2:%3").arg(a.id).arg(a.version).arg(qHash(a.templateText + a.title + a.instructions));
  if (key == shownResultKey_) return;
  shownResultKey_ = key;
  practice_look::clearLayout(resultBox_->layout());
  auto* v = static_cast<QVBoxLayout*>(resultBox_->layout());
  if (c.loading()) {
    v->addWidget(new SpinnerWidget(22, resultBox_));
    return;
  }
  if (note) {
    QLabel* l = classroom_ui::plainLabel(*note, resultBox_);
    l->setObjectName(QStringLiteral("practiceResultNote"));
    // Both errors and ordinary notes arrive as a note; only the controller's error state makes it
    // red.
    l->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: 8px; padding: 8px 10px; }")
                         .arg((c.error() ? kNoteRed : classroom_ui::muted(dark)).name(),
                              practice_look::rgba(classroom_ui::muted(dark), 22)));
    v->addWidget(l);
    return;
  }
  for (const PracticeAssignment& a : c.assignments()) {
    auto* item = new QWidget(resultBox_);
    item->setObjectName(QStringLiteral("practiceTask"));
    auto* iv = new QVBoxLayout(item);
    iv->setContentsMargins(0, 0, 0, 0);
    iv->setSpacing(6);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    QLabel* t = classroom_ui::plainLabel(a.title, item);
    t->setObjectName(QStringLiteral("practiceTaskTitle"));
    t->setFont(AppTheme::font(TypeScale::bodyMedium, QFont::Bold));
    row->addWidget(t, 1);
    // Aligned to the top so that the badge stays beside the first line when the title takes
    // several.
    row->addWidget(practice_look::badge(QStringLiteral("v%1").arg(a.version), classroom_ui::amber(dark), item), 0,
                   Qt::AlignTop);
    iv->addLayout(row);
    if (!a.instructions.isEmpty()) {
      QLabel* ins = classroom_ui::plainLabel(a.instructions, item);
      ins->setObjectName(QStringLiteral("practiceTaskInstructions"));
      iv->addWidget(ins);
    }
    // Belongs to the item, so clearing the result area for the next rebuild covers it too.
    iv->addWidget(new PracticeTemplatePreview(a.templateText, a.lang, item));
    v->addWidget(item);
  }
}
