/*
 * Lets a student choose a language and then a phase, and opens the exam page for that choice. The
 * sheet reads the languages and their phases once, on construction; choosing a language checks its
 * chip and rebuilds the phase rows. Clicking a row stores the pick and then accepts the dialog, so
 * the handler of the finished signal finds either that pick or an empty optional. The object names
 * "phaseRow:0", "phaseRow:1" and so on tie the rows to focus and key handling, so they must stay
 * consecutive and belong to the current rows only.
 */
#include "pages/tutorial/phase_quiz_picker.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "pages/tutorial/phase_quiz_page.h"
#include "painters/icons.h"
#include "services/tutorial/tutorial_catalog.h"
#include "shell/app_scope.h"
#include "shell/router.h"

namespace {

const QColor kSheet(0x1C, 0x1C, 0x20);
const QColor kLine(0x33, 0x33, 0x3A);
const QColor kAmber(0xFF, 0xB3, 0x00);
const QColor kText(0xEE, 0xEE, 0xEE);
const QColor kMuted(0x9A, 0x9A, 0xA2);

// Plain text makes a character such as < in a title appear as typed. Mouse events pass through the
// label, so a click on it inside a row reaches the row's button. A background given in style
// follows the transparent one and therefore wins, as in the number badge.
QLabel* text(const QString& t, QWidget* parent, const QString& style) {
  auto* l = new QLabel(t, parent);
  l->setTextFormat(Qt::PlainText);
  l->setStyleSheet(QStringLiteral("QLabel { background: transparent; ") + style + QStringLiteral(" }"));
  l->setAttribute(Qt::WA_TransparentForMouseEvents);
  return l;
}

QFrame* rule(QWidget* parent) {
  auto* r = new QFrame(parent);
  r->setFixedHeight(1);
  r->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(kLine.name()));
  return r;
}

}  // namespace

// The order of this list is also the order of the chips and of the Left/Right keys.
QList<PhaseQuizLang> phaseQuizLangs() {
  QList<PhaseQuizLang> out;
  for (const QString& lang : {QStringLiteral("dart"), QStringLiteral("python"), QStringLiteral("c"), QStringLiteral("cpp"),
                              QStringLiteral("pascal")})
    out.append({tutorial::tutorialLabel(lang), lang, tutorial::tutorialPhases(lang)});
  return out;
}

// The dialog's parent is the window around the given widget, because place() measures the sheet
// against its parent. With a null parent place() returns early and leaves size and position alone.
PhaseQuizPickerSheet::PhaseQuizPickerSheet(QWidget* parent)
    : QDialog(parent ? parent->window() : nullptr, Qt::FramelessWindowHint | Qt::Dialog), langs_(phaseQuizLangs()) {
  setObjectName(QStringLiteral("phaseQuizPicker"));
  // Lets the window beneath show through outside the rounded corners that paintEvent() draws.
  setAttribute(Qt::WA_TranslucentBackground);
  setModal(true);
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(20, 18, 20, 18);
  v->setSpacing(12);

  auto* head = new QHBoxLayout;
  head->setSpacing(12);
  auto* icon = new QLabel(this);
  icon->setPixmap(iconPixmap(Icon::quiz, kAmber, 26, 2.0, kIconLight));
  head->addWidget(icon, 0, Qt::AlignTop);
  auto* titles = new QVBoxLayout;
  titles->setSpacing(2);
  titles->addWidget(text(QStringLiteral("Ulangan Harian"), this,
                         QStringLiteral("color: %1; font-size: 18px; font-weight: 700;").arg(kText.name())));
  QLabel* sub = text(QStringLiteral("Pilih bahasa & fase. Kuis terbuka saat guru merilis token."), this,
                     QStringLiteral("color: %1; font-size: 13px;").arg(kMuted.name()));
  sub->setWordWrap(true);
  titles->addWidget(sub);
  head->addLayout(titles, 1);
  v->addLayout(head);
  v->addWidget(rule(this));

  chips_ = new QButtonGroup(this);
  chips_->setExclusive(true);
  auto* chipRow = new QHBoxLayout;
  chipRow->setSpacing(8);
  for (const PhaseQuizLang& l : langs_) {
    auto* chip = new QPushButton(l.label, this);
    // selectLang() recognises the chip by the language code in this name.
    chip->setObjectName(QStringLiteral("langChip:") + l.lang);
    chip->setCheckable(true);
    chip->setCursor(Qt::PointingHandCursor);
    chip->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: 1px solid %2; border-radius: 15px; padding: 5px 14px; font-size: 13px; font-weight: 600; }"
                                       "QPushButton:checked { color: #1A1A1A; background: %3; border-color: %3; }"
                                       "QPushButton:focus { border: 2px solid %3; }")
                            .arg(kText.name(), kLine.name(), kAmber.name()));
    chips_->addButton(chip);
    const QString lang = l.lang;
    connect(chip, &QPushButton::clicked, this, [this, lang] { selectLang(lang); });
    chipRow->addWidget(chip);
  }
  chipRow->addStretch(1);
  v->addLayout(chipRow);
  v->addWidget(rule(this));

  rowsHost_ = new QWidget(this);
  rows_ = new QVBoxLayout(rowsHost_);
  rows_->setContentsMargins(0, 0, 0, 0);
  rows_->setSpacing(4);
  v->addWidget(rowsHost_);
  // Fills the rows for the first time, so the chips, rowsHost_ and rows_ must exist by now.
  selectLang(selected_);
}

void PhaseQuizPickerSheet::selectLang(const QString& lang) {
  selected_ = lang;
  // An exclusive group ignores the unchecking of its checked button; it is the checking of the new
  // chip that clears the old one.
  for (QAbstractButton* b : chips_->buttons()) b->setChecked(b->objectName() == QStringLiteral("langChip:") + lang);
  rebuildRows();
}

void PhaseQuizPickerSheet::rebuildRows() {
  // takeAt() hands the layout item to the caller, hence the delete below. The row widget stays a
  // child of rowsHost_ and has to be removed separately.
  while (QLayoutItem* item = rows_->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      // Out of reach at once: the rows are looked up by name until the
      // deletion happens.
      w->setObjectName(QString());
      w->hide();
      w->deleteLater();
    }
    delete item;
  }
  // A code that matches no entry falls back to the first language. The pointer refers into langs_,
  // which must not change while the rows are being built.
  const PhaseQuizLang* shown = langs_.isEmpty() ? nullptr : &langs_.first();
  for (const PhaseQuizLang& l : langs_)
    if (l.lang == selected_) {
      shown = &l;
      break;
    }
  if (!shown) return;
  for (int i = 0; i < shown->phases.size(); ++i) {
    const DartPhase& phase = shown->phases[i];
    auto* row = new QPushButton(rowsHost_);
    // Names and phaseIndex count from zero, the visible numbers from one: i = 0 gives "phaseRow:0"
    // and "Fase 1".
    row->setObjectName(QStringLiteral("phaseRow:%1").arg(i));
    row->setCursor(Qt::PointingHandCursor);
    row->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: 1px solid transparent; border-radius: 10px; text-align: left; }"
                                      "QPushButton:hover { background: rgba(255,255,255,0.05); }"
                                      "QPushButton:focus { background: rgba(255,179,0,0.10); border-color: %1; }")
                           .arg(kAmber.name()));
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(10, 8, 12, 8);
    h->setSpacing(12);
    QLabel* number = text(QString::number(i + 1), row,
                          QStringLiteral("color: %1; background: rgba(255,179,0,0.16); border-radius: 6px; font-weight: 700; font-size: 13px;")
                              .arg(kAmber.name()));
    number->setFixedSize(28, 28);
    number->setAlignment(Qt::AlignCenter);
    h->addWidget(number);
    auto* col = new QVBoxLayout;
    col->setSpacing(1);
    QLabel* title = text(phase.title(), row, QStringLiteral("color: %1; font-size: 14px; font-weight: 600;").arg(kText.name()));
    title->setObjectName(QStringLiteral("phaseRowTitle"));
    col->addWidget(title);
    QLabel* line = text(QStringLiteral("Fase ") + QString::number(i + 1) + QStringLiteral(" \u00B7 ") +
                            QString::number(phase.quiz().questions().size()) + QStringLiteral(" soal"),
                        row, QStringLiteral("color: %1; font-size: 12px;").arg(kMuted.name()));
    line->setObjectName(QStringLiteral("phaseRowLine"));
    col->addWidget(line);
    h->addLayout(col, 1);
    auto* open = new QLabel(row);
    open->setPixmap(iconPixmap(Icon::lockOpen, kMuted, 18, 2.0, kIconLight));
    open->setAttribute(Qt::WA_TransparentForMouseEvents);
    h->addWidget(open);
    // A push button's size hint comes from its own text and icon, not from a layout placed on it,
    // so the height is set by hand.
    row->setFixedHeight(52);
    const PhaseQuizPick pick{shown->label, shown->lang, phase, i};
    // The lambda holds its own copy of the pick. It must be stored before accept(), which emits
    // finished, whose handler reads pick().
    connect(row, &QPushButton::clicked, this, [this, pick] {
      pick_ = pick;
      accept();
    });
    rows_->addWidget(row);
    row->show();  // counted by the sheet's height at once, not at the next event
  }
  // Another language may have a different number of rows, so a visible sheet is measured again.
  // Before the first show this is left to showEvent().
  if (isVisible()) place();
}

// QDialog may position the sheet in its own handler, so place() has to follow it. The first row
// then gets the focus.
void PhaseQuizPickerSheet::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  place();
  if (auto* first = rowsHost_->findChild<QPushButton*>(QStringLiteral("phaseRow:0"))) first->setFocus();
}

// Dark, with rounded top corners.
void PhaseQuizPickerSheet::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  const QRectF r = rect();
  // Clockwise from the bottom left. Each top corner is a curve over 18 pixels with the corner
  // itself as control point; the bottom corners stay square.
  path.moveTo(r.bottomLeft());
  path.lineTo(r.left(), r.top() + 18);
  path.quadTo(r.topLeft(), QPointF(r.left() + 18, r.top()));
  path.lineTo(r.right() - 18, r.top());
  path.quadTo(r.topRight(), QPointF(r.right(), r.top() + 18));
  path.lineTo(r.bottomRight());
  path.closeSubpath();
  p.fillPath(path, kSheet);
  p.setPen(QPen(kLine, 1));
  p.drawPath(path);
}

// Along the bottom of the window, as wide as reads well.
void PhaseQuizPickerSheet::place() {
  QWidget* host = parentWidget();
  if (!host) return;
  const int width = std::min(host->width(), 640);
  // The fixed size from an earlier call would still bind the sheet. Lifting it and dropping the
  // cached hints makes the height below follow the present rows.
  setMinimumSize(0, 0);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  layout()->invalidate();
  layout()->activate();
  // The subtitle may wrap to a second line on a narrow window.
  const int wanted = layout()->totalSizeHint().height() + (width < 560 ? 18 : 0);
  // At least 40 pixels of the window stay free above. In a window of 1000 by 700 a wanted height
  // of 420 puts the sheet 180 from the left and 280 from the top; a wanted 800 is cut to 660.
  const int height = std::min(wanted, host->height() - 40);
  const QPoint topLeft = host->mapToGlobal(QPoint((host->width() - width) / 2, host->height() - height));
  setFixedSize(width, height);
  move(topLeft);
}

void PhaseQuizPickerSheet::keyPressEvent(QKeyEvent* e) {
  const int key = e->key();
  if (key == Qt::Key_Left || key == Qt::Key_Right) {
    int at = 0;
    for (int i = 0; i < langs_.size(); ++i)
      if (langs_[i].lang == selected_) at = i;
    // Stops at the ends instead of wrapping: Right on the last of five languages gives clamp(5, 0,
    // 4), which is 4. The list must not be empty, or the upper bound would fall below the lower.
    at = std::clamp(at + (key == Qt::Key_Left ? -1 : 1), 0, int(langs_.size()) - 1);
    selectLang(langs_[at].lang);
    if (auto* first = rowsHost_->findChild<QPushButton*>(QStringLiteral("phaseRow:0"))) first->setFocus();
    return;
  }
  if (key == Qt::Key_Up || key == Qt::Key_Down) {
    QList<QPushButton*> rows;
    // Counts up until a name is missing, which works only because rebuildRows() takes the names
    // off the old rows.
    for (int i = 0;; ++i) {
      auto* r = rowsHost_->findChild<QPushButton*>(QStringLiteral("phaseRow:%1").arg(i));
      if (!r || r->isHidden()) break;
      rows << r;
    }
    if (rows.isEmpty()) return;
    int at = int(rows.indexOf(qobject_cast<QPushButton*>(focusWidget())));
    // indexOf() gives -1 when the focus is not on a row, for example on a chip; either key then
    // goes to the first row.
    at = at < 0 ? 0 : std::clamp(at + (key == Qt::Key_Up ? -1 : 1), 0, int(rows.size()) - 1);
    rows[at]->setFocus();
    return;
  }
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    if (auto* b = qobject_cast<QPushButton*>(focusWidget()); b && b->objectName().startsWith(QStringLiteral("phaseRow:"))) {
      b->click();
      return;
    }
  }
  QDialog::keyPressEvent(e);  // Esc rejects
}

// The caller does not own the returned sheet: it deletes itself after closing, so the pointer must
// not be kept beyond that.
PhaseQuizPickerSheet* showPhaseQuizPicker(QWidget* parent, std::function<void(std::optional<PhaseQuizPick>)> done) {
  auto* sheet = new PhaseQuizPickerSheet(parent);
  sheet->setAttribute(Qt::WA_DeleteOnClose);
  // The result code is ignored, since pick() is set only on the way to accept() and is empty after
  // a dismissal.
  QObject::connect(sheet, &QDialog::finished, sheet, [sheet, done](int) {
    if (done) done(sheet->pick());
  });
  sheet->open();
  return sheet;
}

// Returns null, with no page created, when the scope has no router.
QWidget* openPhaseQuizPage(AppScope& scope, const PhaseQuizPick& pick) {
  Router* router = scope.router();
  if (!router) return nullptr;
  PhaseQuizArgs args;
  args.lang = pick.lang;
  args.langLabel = pick.label;
  args.phaseIndex = pick.phaseIndex;
  args.phaseTitle = pick.phase.title();
  // A callable that does nothing, because calling an empty std::function would throw.
  args.onFinished = [] {};
  auto* page = new PhaseQuizPage(scope, args);
  router->push(page, QStringLiteral("phase-quiz"));
  return page;
}

void pickAndOpenPhaseQuiz(AppScope& scope, QWidget* screen) {
  // The screen may be destroyed while the sheet is open; the guarded pointer then reads as null.
  // The scope is kept as a plain pointer and has to outlive the sheet.
  QPointer<QWidget> shown(screen);
  AppScope* s = &scope;
  showPhaseQuizPicker(screen, [shown, s](std::optional<PhaseQuizPick> pick) {
    if (pick && shown && shown->isVisible()) openPhaseQuizPage(*s, *pick);
  });
}
