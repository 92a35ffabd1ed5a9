/*
 * Builds the whole panel once, in the constructor, from a copy of the data: an optional header
 * that stays in place, then a scroll area with the lesson's cards, the navigation row and, on the
 * last lesson of a phase, the phase footer. The builders read data_ and nothing here changes it,
 * so a new state needs a new panel. The helpers at the top make the labels, chips and cards that
 * the builders share. A click travels from its button through later() to one of the panel's
 * signals, emitted from the event loop, and the host does the rest.
 */
#include "widgets/tutorial/tutorial_panel.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "painters/icons.h"
#include "widgets/tutorial/lesson_text_view.h"

namespace {

// These two accents do not follow data_.primary: amber marks the example code and the exam, orange
// the challenges.
const QColor kAmber(0xFF, 0xB3, 0x00);
const QColor kOrange(0xFB, 0x8C, 0x00);

// Writes a colour for a style sheet with its alpha as a fraction of three decimals: alpha 97
// becomes 97 / 255, written 0.380. The number is formatted without the user's locale, so the
// decimal sign stays a point.
QString css(const QColor& c) {
  return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alphaF(), 0, 'f', 3);
}
// Translucent in both modes, about 70 % white or 87 % black, so the text takes on some of the
// ground behind it.
QColor textColor(bool dark) { return dark ? QColor(255, 255, 255, 179) : QColor(0, 0, 0, 222); }
// Translucent in dark mode only; the light grey is opaque. A caller that wants a fainter shade
// must set the alpha itself, as actionChip does for its border.
QColor secondaryColor(bool dark) { return dark ? QColor(255, 255, 255, 97) : QColor(0x75, 0x75, 0x75); }

// A plain label in a colour, size and weight (no style sheet: the panel of a
// long lesson has many, and styling each was a large part of its first frame).
QLabel* plain(const QString& text, QWidget* parent, const QColor& color, int px, QFont::Weight weight = QFont::Normal) {
  // The family stays the application's default. Sizes are in pixels, not points, so they do not
  // change with the screen's logical DPI and keep their proportion to the pixel margins and icons
  // around them.
  QFont f;
  f.setPixelSize(px);
  f.setWeight(weight);
  return LessonTextView::plainLabel(text, color, f, parent);
}

// The fixed square keeps a row from stretching or squeezing the icon, whatever size hint the label
// takes from its pixmap.
QLabel* iconLabel(Icon icon, const QColor& color, int size, QWidget* parent) {
  auto* l = new QLabel(parent);
  l->setPixmap(iconPixmap(icon, color, size, 2.0, kIconLight));
  l->setFixedSize(size, size);
  return l;
}

// Emits after the click's own event: the host rebuilds the panel in answer,
// and a button must not be deleted inside its click.
template <class F>
void later(QObject* context, F f) {
  // The call is posted to the event loop of context, and Qt discards it if context is destroyed
  // first. Passing the panel as context therefore also covers the `this` that the callers capture
  // in f.
  QMetaObject::invokeMethod(context, f, Qt::QueuedConnection);
}

// The panel's small action button: icon, label, thin rounded border.
QPushButton* actionChip(const QString& name, Icon icon, const QString& label, bool dark, QWidget* parent) {
  const QColor c = secondaryColor(dark);
  auto* b = new QPushButton(iconSet(icon, c, 12, IconSetKind::doubleOnly, kIconLight), label, parent);
  b->setObjectName(name);
  b->setCursor(Qt::PointingHandCursor);
  b->setIconSize(QSize(12, 12));
  // %1 is the text colour and returns as the border on hover and focus, %2 is the same colour at
  // alpha 90 for the resting border, %3 a faint ground. Focus looks like hover, so the chip can be
  // found with the keyboard too.
  b->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: 1px solid %2; border-radius: 12px; padding: 3px 9px;"
                                  " font-size: 11px; font-weight: 600; background: transparent; }"
                                  "QPushButton:hover, QPushButton:focus { background: %3; border-color: %1; }")
                       .arg(css(c), css(QColor(c.red(), c.green(), c.blue(), 90)),
                            dark ? QStringLiteral("rgba(255,255,255,0.08)") : QStringLiteral("rgba(0,0,0,0.05)")));
  return b;
}

// The ground shared by the titled cards and the exam card. The values follow the order of
// LessonBox::Look: fill, border, accent, accent width, radius, topOnly; a zero width with a
// transparent accent means no strip on the left.
QWidget* cardFrame(bool dark, QWidget* parent) {
  auto* f = new LessonBox({dark ? QColor(255, 255, 255, 10) : QColor(Qt::white), dark ? QColor(255, 255, 255, 26) : QColor(0xE3, 0xE6, 0xEA),
                           Qt::transparent, 0, 10, false},
                          parent);
  // A property and not an object name, because callers give some cards names of their own, such as
  // challengeCard and examCard, and the mark has to outlast that.
  f->setProperty("panelCard", true);
  return f;
}

// A titled card: icon and label in a colour, room for chips on the right.
QWidget* titledCard(Icon icon, const QString& label, const QColor& color, bool dark, QWidget* parent, QHBoxLayout** row,
                    QVBoxLayout** content) {
  // Returns the card for the caller to place and hands out two layouts inside it. What is added to
  // `row` lands right of the stretch, at the card's edge; what is added to `content` goes below
  // the title. Both layouts belong to the card, so the pointers are good only while it lives.
  QWidget* f = cardFrame(dark, parent);
  auto* v = new QVBoxLayout(f);
  v->setContentsMargins(14, 12, 14, 14);
  v->setSpacing(10);
  auto* r = new QHBoxLayout;
  r->setSpacing(6);
  r->addWidget(iconLabel(icon, color, 16, f));
  r->addWidget(plain(label, f, color, 13, QFont::Bold));
  r->addStretch(1);
  v->addLayout(r);
  *row = r;
  *content = v;
  return f;
}

// A 4 px bar that draws its track over the full width and the filled share on top. The value is
// fixed at construction, so a changed progress needs a new bar.
class ProgressBar : public QWidget {
 public:
  ProgressBar(double value, QColor track, QColor fill, QWidget* parent)
      : QWidget(parent), value_(value), track_(track), fill_(fill) {
    setFixedHeight(4);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(track_);
    p.drawRoundedRect(rect(), 2, 2);
    p.setBrush(fill_);
    // Clamped here, so a value outside 0 to 1 draws an empty or a full bar and does not run past
    // the track. The width stays fractional: 5/12 of 200 px is 83.33 px, and antialiasing softens
    // the last column.
    p.drawRoundedRect(QRectF(0, 0, width() * std::clamp(value_, 0.0, 1.0), height()), 2, 2);
  }

 private:
  double value_;
  QColor track_, fill_;
};

}  // namespace

QString TutorialPanel::badgeText(const TutorialPanelData& d) {
  // Tests whether a score is stored, not its value: a best score of 0 still gives a badge, such as
  // "Terbaik: 0/10".
  if (!d.bestScore) return {};
  // A stored total wins over the quiz's present count, so a score of 7 out of 8 still reads 7/8
  // when the quiz now has ten questions.
  const int total = d.bestTotal.value_or(int(d.phase.quiz().questions().size()));
  return QStringLiteral("Terbaik: ") + QString::number(*d.bestScore) + u'/' + QString::number(total);
}

TutorialPanel::TutorialPanel(const TutorialPanelData& data, QWidget* parent) : QWidget(parent), data_(data) {
  setObjectName(QStringLiteral("tutorialPanel"));
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(0);
  // Added to the outer layout, above the scroll area, so the header stays visible while the lesson
  // scrolls.
  if (data_.showHeader) buildHeader(v);
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("tutorialPanelScroll"));
  scroll_->setFrameShape(QFrame::NoFrame);
  // Makes the body follow the viewport's width, which lets wrapped texts reflow when the panel is
  // resized. With the horizontal bar switched off, anything wider than the viewport would be cut
  // off, so wide content has to wrap or scroll inside its own box.
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setAutoFillBackground(false);
  auto* body = new QWidget;
  body->setObjectName(QStringLiteral("tutorialPanelBody"));
  body->setAutoFillBackground(false);
  // Handed to the scroll area while empty: filled first, the body would be
  // measured at once at its size hint's width and at the still unknown
  // viewport's, laying every text out at widths it is never shown at.
  scroll_->setWidget(body);
  body->setAutoFillBackground(false);  // setWidget turned it on; the host's ground shows through
  buildBody(body);
  // The viewport is a widget of its own between scroll area and body; filling itself, it would
  // cover the host's ground even with the other two left unfilled.
  scroll_->viewport()->setAutoFillBackground(false);
  v->addWidget(scroll_, 1);
}

// Searches all descendants, so it reaches buttons deep inside the cards. The result is null for a
// button this lesson does not have, such as "lessonPrev" without hasPrev or "lessonExam" away from
// the phase's last lesson.
QPushButton* TutorialPanel::button(const QString& name) const { return findChild<QPushButton*>(name); }

void TutorialPanel::buildHeader(QVBoxLayout* into) {
  const bool dark = data_.dark;
  const int pad = data_.spacious ? 24 : 16;
  auto* header = new QWidget(this);
  header->setObjectName(QStringLiteral("lessonHeader"));
  auto* hv = new QVBoxLayout(header);
  hv->setContentsMargins(pad, pad, pad, 10);
  hv->setSpacing(4);
  auto* phaseRow = new QHBoxLayout;
  phaseRow->setSpacing(8);
  // The phase's icon is a string drawn as text, unlike the pixmaps that iconLabel makes.
  QLabel* icon = plain(data_.phase.icon(), header, textColor(dark), 18);
  phaseRow->addWidget(icon);
  // phaseIndex counts from 0 and the learner from 1: index 2 reads "Fase 3: " and the title.
  QLabel* phaseLine = plain(QStringLiteral("Fase ") + QString::number(data_.phaseIndex + 1) + QStringLiteral(": ") +
                                data_.phase.title(),
                            header, secondaryColor(dark), data_.spacious ? 14 : 12, QFont::DemiBold);
  phaseLine->setObjectName(QStringLiteral("lessonPhaseLine"));
  phaseLine->setWordWrap(true);
  phaseRow->addWidget(phaseLine, 1);
  hv->addLayout(phaseRow);
  QLabel* title = plain(data_.lesson.title(), header, textColor(dark), data_.spacious ? 22 : 18, QFont::Bold);
  title->setObjectName(QStringLiteral("lessonTitle"));
  title->setWordWrap(true);
  hv->addWidget(title);
  hv->addSpacing(4);
  auto* barRow = new QHBoxLayout;
  barRow->setSpacing(8);
  // At least 1, for two reasons: total divides k below, and std::clamp needs its upper bound not
  // to be less than its lower one.
  const int total = std::max(1, data_.totalLessons);
  // From a position counted from 0 to a place counted from 1, kept within the total. Position 4 of
  // 12 gives k = 5, the counter "5/12" and a bar filled to about 0.417; a position of 12 or more
  // stays at "12/12".
  const int k = std::clamp(data_.tutorialPosition + 1, 1, total);
  barRow->addWidget(new ProgressBar(double(k) / total, dark ? QColor(255, 255, 255, 30) : QColor(0, 0, 0, 25),
                                    data_.primary, header),
                    1);
  QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  mono.setPixelSize(11);
  counter_ = LessonTextView::plainLabel(QString::number(k) + u'/' + QString::number(total), secondaryColor(dark), mono, header);
  counter_->setObjectName(QStringLiteral("lessonCounter"));
  barRow->addWidget(counter_);
  hv->addLayout(barRow);
  into->addWidget(header);
}

// Fills the body that the constructor has already handed to the scroll area: three titled cards,
// the navigation row, then the footer if this lesson ends its phase.
void TutorialPanel::buildBody(QWidget* body) {
  const bool dark = data_.dark;
  const QColor text = textColor(dark);
  const int pad = data_.spacious ? 24 : 16;
  auto* v = new QVBoxLayout(body);
  // Under a header 8 px are enough at the top, since the header brings its own padding. The bottom
  // margin is zero because the spacing at the end of this method takes its place.
  v->setContentsMargins(pad, data_.showHeader ? 8 : pad, pad, 0);
  v->setSpacing(14);
  // Every titledCard call below overwrites both pointers, so a card's widgets must be added before
  // the next card is made, or they end up in the wrong one.
  QHBoxLayout* row;
  QVBoxLayout* content;

  // Materi
  v->addWidget(titledCard(Icon::book, QStringLiteral("Materi"), data_.primary, dark, body, &row, &content));
  LessonTextStyle style{text, data_.spacious, dark};
  // `body` is only the first parent: adding the view to `content` moves it into the card that owns
  // the layout. The same goes for the other widgets that are made with `body` and put into a card.
  content->addWidget(new LessonTextView(data_.lesson.explanation(), style, body));

  // Contoh Kode
  v->addWidget(titledCard(Icon::code, QStringLiteral("Contoh Kode"), kAmber, dark, body, &row, &content));
  QPushButton* simulate = actionChip(QStringLiteral("lessonSimulate"), Icon::flask, QStringLiteral("Simulasi"), dark, body);
  QPushButton* load = actionChip(QStringLiteral("lessonLoad"), Icon::copy, QStringLiteral("Load ke Editor"), dark, body);
  // The header row wraps: the chips stand on a row of their own under the
  // label, so the card fits the workspace's narrow column.
  auto* chips = new QHBoxLayout;
  chips->setSpacing(6);
  chips->addWidget(simulate);
  chips->addWidget(load);
  chips->addStretch(1);
  content->addLayout(chips);
  // The outer lambda runs inside the click, the inner one after it has finished. All the buttons
  // here are wired this way; emitting directly would let the host delete the button while it is
  // still handling its click.
  connect(simulate, &QPushButton::clicked, this, [this] { later(this, [this] { Q_EMIT simulateRequested(); }); });
  connect(load, &QPushButton::clicked, this, [this] { later(this, [this] { Q_EMIT loadCodeRequested(); }); });
  // The example is set at 13 px in the spacious layout, one more than the 12 px that
  // LessonTextStyle gives fenced code; otherwise both use 11.
  QWidget* code = LessonTextView::codeBox(data_.lesson.code(), data_.spacious ? 13 : 11, dark, body);
  code->setObjectName(QStringLiteral("lessonCode"));
  content->addWidget(code);

  // Tantangan
  v->addWidget(titledCard(Icon::trophy, QStringLiteral("Tantangan"), kOrange, dark, body, &row, &content));
  QPushButton* challenge =
      actionChip(QStringLiteral("lessonChallenge"), Icon::download, QStringLiteral("Mulai Tantangan"), dark, body);
  // A single chip is narrow enough for the title row, so it goes after the stretch and not on a
  // row of its own like the two chips above.
  row->addWidget(challenge);
  connect(challenge, &QPushButton::clicked, this, [this] { later(this, [this] { Q_EMIT startChallengeRequested(); }); });
  QLabel* exercise = plain(data_.lesson.exercise(), body, text, data_.spacious ? 14 : 13);
  exercise->setObjectName(QStringLiteral("lessonExercise"));
  exercise->setWordWrap(true);
  exercise->setTextInteractionFlags(Qt::TextSelectableByMouse);
  content->addWidget(exercise);

  // Navigation
  auto* nav = new QHBoxLayout;
  nav->setSpacing(12);
  // Both buttons have stretch 1, so they share the row equally, and one alone takes its full
  // width. With neither, the row stays empty.
  if (data_.hasPrev) {
    auto* prev = new QPushButton(iconSet(Icon::back, text, 16, IconSetKind::doubleOnly, kIconLight), QStringLiteral("Sebelumnya"), body);
    prev->setObjectName(QStringLiteral("lessonPrev"));
    prev->setCursor(Qt::PointingHandCursor);
    prev->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: 1px solid %2; border-radius: 8px; padding: 8px 12px; background: transparent; font-weight: 600; }"
                                       "QPushButton:hover, QPushButton:focus { background: %3; }")
                            .arg(css(text), css(secondaryColor(dark)),
                                 dark ? QStringLiteral("rgba(255,255,255,0.08)") : QStringLiteral("rgba(0,0,0,0.05)")));
    connect(prev, &QPushButton::clicked, this, [this] { later(this, [this] { Q_EMIT prevRequested(); }); });
    nav->addWidget(prev, 1);
  }
  if (data_.hasNext) {
    auto* next = new QPushButton(QStringLiteral("Selanjutnya"), body);
    next->setObjectName(QStringLiteral("lessonNext"));
    next->setIcon(iconSet(Icon::forward, Qt::white, 16, IconSetKind::doubleOnly, kIconLight));
    // Mirrors the button so that its icon stands after the text, on the side the arrow points to.
    next->setLayoutDirection(Qt::RightToLeft);
    next->setCursor(Qt::PointingHandCursor);
    // name() writes the colour as #rrggbb without its alpha, so a translucent primary would come
    // out opaque here.
    next->setStyleSheet(QStringLiteral("QPushButton { color: white; border: none; border-radius: 8px; padding: 8px 12px; background: %1; font-weight: 600; }"
                                       "QPushButton:hover, QPushButton:focus { background: %2; }")
                            .arg(data_.primary.name(), data_.primary.lighter(115).name()));
    connect(next, &QPushButton::clicked, this, [this] { later(this, [this] { Q_EMIT nextRequested(); }); });
    nav->addWidget(next, 1);
  }
  v->addLayout(nav);

  // lessonIndex counts from 0, so in a phase of six lessons only index 5 gets the footer.
  if (data_.phase.lessons().size() == data_.lessonIndex + 1) v->addWidget(buildPhaseFooter(body));
  v->addSpacing(40);
  // The scroll area stretches a short body to the viewport's height; this takes up the surplus,
  // which would otherwise be spread among the cards.
  v->addStretch(1);
}

// Builds the end of a phase: heading, the challenges if there are any, and the exam card. The
// caller places the returned widget in its layout.
QWidget* TutorialPanel::buildPhaseFooter(QWidget* parent) {
  const bool dark = data_.dark;
  const QColor text = textColor(dark);
  const QColor secondary = secondaryColor(dark);
  const QString n = QString::number(data_.phaseIndex + 1);
  auto* footer = new QWidget(parent);
  footer->setObjectName(QStringLiteral("phaseFooter"));
  auto* v = new QVBoxLayout(footer);
  v->setContentsMargins(0, 12, 0, 0);
  v->setSpacing(12);

  auto* head = new QHBoxLayout;
  head->setSpacing(8);
  head->addWidget(iconLabel(Icon::flag, data_.primary, 18, footer));
  head->addWidget(plain(QStringLiteral("Akhir Fase: Tantangan & Ulangan"), footer, text, 15, QFont::Bold), 1);
  v->addLayout(head);
  QLabel* intro = plain(QStringLiteral("Semua materi fase ") + n +
                            QStringLiteral(" selesai. Kerjakan tantangan berikut, lalu ikuti ulangan harian yang dibuka guru."),
                        footer, secondary, 13);
  intro->setWordWrap(true);
  v->addWidget(intro);

  const QList<TutorialChallenge>& challenges = data_.phase.challenges();
  // A phase without challenges gets no card at all instead of an empty one; the exam card follows
  // either way.
  if (!challenges.isEmpty()) {
    QHBoxLayout* row;
    QVBoxLayout* content;
    QWidget* card = titledCard(Icon::trophy,
                              QStringLiteral("Tantangan Akhir Fase (") + QString::number(challenges.size()) +
                                  QStringLiteral(" studi kasus)"),
                              kOrange, dark, footer, &row, &content);
    card->setObjectName(QStringLiteral("challengeCard"));
    for (int i = 0; i < challenges.size(); ++i) {
      const TutorialChallenge& c = challenges[i];
      // Lines stand only between challenges: three of them get two lines.
      if (i > 0) {
        auto* line = new LessonBox({dark ? QColor(255, 255, 255, 20) : QColor(0, 0, 0, 20), Qt::transparent, Qt::transparent, 0, 0, false}, card);
        line->setFixedHeight(1);
        content->addWidget(line);
      }
      auto* r = new QHBoxLayout;
      r->setSpacing(10);
      // Radius 11 is half of the 22 px square set below, which makes the chip a circle; change
      // both together. The top alignment keeps the number beside the title when the texts wrap.
      auto* number = new LessonChipLabel(QString::number(i + 1), kOrange, QColor(kOrange.red(), kOrange.green(), kOrange.blue(), 40), 11, card);
      QFont numberFont;
      numberFont.setPixelSize(11);
      numberFont.setWeight(QFont::Bold);
      number->setFont(numberFont);
      number->setFixedSize(22, 22);
      r->addWidget(number, 0, Qt::AlignTop);
      auto* col = new QVBoxLayout;
      col->setSpacing(4);
      auto* titleRow = new QHBoxLayout;
      QLabel* title = plain(c.title(), card, text, 13, QFont::DemiBold);
      title->setWordWrap(true);
      titleRow->addWidget(title, 1);
      // The object name counts from 0 while the chip shows i + 1, so "challengeLoad:0" belongs to
      // the challenge numbered 1.
      QPushButton* loadChallenge = actionChip(QStringLiteral("challengeLoad:") + QString::number(i), Icon::download,
                                              QStringLiteral("Load ke Editor"), dark, card);
      titleRow->addWidget(loadChallenge, 0, Qt::AlignTop);
      // Copied by value into both lambdas: the loop's reference `c` is gone by the time of a
      // click, and the queued call runs later still.
      const QString starter = c.starterCode();
      connect(loadChallenge, &QPushButton::clicked, this,
              [this, starter] { later(this, [this, starter] { Q_EMIT challengeLoadRequested(starter); }); });
      col->addLayout(titleRow);
      QLabel* description = plain(c.description(), card, secondary, 12);
      description->setWordWrap(true);
      col->addWidget(description);
      r->addLayout(col, 1);
      content->addLayout(r);
    }
    v->addWidget(card);
  }

  // The exam card.
  const bool unlocked = data_.quizUnlocked;
  // The count of the built-in quiz, not bestTotal, so this line and the badge can name different
  // numbers when the stored score was made on another set of questions.
  const int questions = int(data_.phase.quiz().questions().size());
  QWidget* exam = cardFrame(dark, footer);
  exam->setObjectName(QStringLiteral("examCard"));
  auto* ev = new QVBoxLayout(exam);
  ev->setContentsMargins(14, 12, 14, 14);
  ev->setSpacing(10);
  auto* er = new QHBoxLayout;
  er->setSpacing(8);
  QLabel* examIcon = iconLabel(unlocked ? Icon::quiz : Icon::lock, unlocked ? kAmber : secondary, 18, exam);
  // The name carries the state, so finding the icon by name also tells whether the exam is open.
  examIcon->setObjectName(unlocked ? QStringLiteral("examIconOpen") : QStringLiteral("examIconLocked"));
  er->addWidget(examIcon);
  QLabel* title = plain(data_.phase.quiz().title(), exam, text, 14, QFont::Bold);
  title->setWordWrap(true);
  er->addWidget(title, 1);
  // Independent of the lock: a stored best score is shown while the exam is closed too.
  const QString badge = badgeText(data_);
  if (!badge.isEmpty()) {
    auto* b = new LessonChipLabel(badge, dark ? kAmber : QColor(0x8D, 0x5A, 0x00), QColor(kAmber.red(), kAmber.green(), kAmber.blue(), 50), 9, exam);
    QFont badgeFont;
    badgeFont.setPixelSize(11);
    badgeFont.setWeight(QFont::Bold);
    b->setFont(badgeFont);
    // The label paints its own ground, so these margins are the padding between the badge's text
    // and its edge.
    b->setContentsMargins(8, 2, 8, 2);
    b->setObjectName(QStringLiteral("examBadge"));
    er->addWidget(b, 0, Qt::AlignTop);
  }
  ev->addLayout(er);
  QLabel* line = plain(unlocked ? QStringLiteral("Kuis ") + QString::number(questions) +
                                      QStringLiteral(" soal pilihan ganda materi fase ini. Dibuka oleh guru memakai token.")
                                : QStringLiteral("Selesaikan semua materi (") + QString::number(data_.phase.lessons().size()) +
                                      QStringLiteral(" lesson) fase ini untuk membuka ulangan harian."),
                       exam, secondary, 12);
  line->setObjectName(QStringLiteral("examLine"));
  line->setWordWrap(true);
  ev->addWidget(line);
  if (unlocked) {
    // The near-black icon matches the button's text and does not change in dark mode, because the
    // amber ground beneath it is the same in both.
    auto* start = new QPushButton(iconSet(Icon::play, QColor(0x1A, 0x1A, 0x1A), 16, IconSetKind::doubleOnly, kIconLight),
                                  QStringLiteral("Mulai Ulangan Harian"), exam);
    start->setObjectName(QStringLiteral("lessonExam"));
    start->setCursor(Qt::PointingHandCursor);
    start->setStyleSheet(QStringLiteral("QPushButton { color: #1A1A1A; background: %1; border: none; border-radius: 8px; padding: 9px 12px; font-weight: 700; }"
                                        "QPushButton:hover, QPushButton:focus { background: %2; }")
                             .arg(kAmber.name(), kAmber.lighter(112).name()));
    connect(start, &QPushButton::clicked, this, [this] { later(this, [this] { Q_EMIT startQuizRequested(); }); });
    ev->addWidget(start);
  } else {
    auto* box = new LessonBox({dark ? QColor(255, 255, 255, 15) : QColor(0, 0, 0, 13), Qt::transparent, Qt::transparent, 0, 8, false}, exam);
    box->setObjectName(QStringLiteral("examLocked"));
    auto* bh = new QHBoxLayout(box);
    bh->setContentsMargins(12, 9, 12, 9);
    bh->setSpacing(8);
    bh->addWidget(iconLabel(Icon::lock, secondary, 14, box));
    QLabel* locked = plain(QStringLiteral("Terkunci \u2014 minta guru membukanya saat ulangan dimulai."), box, secondary, 12);
    locked->setObjectName(QStringLiteral("examLockedText"));
    locked->setWordWrap(true);
    bh->addWidget(locked, 1);
    ev->addWidget(box);
  }
  v->addWidget(exam);
  return footer;
}
