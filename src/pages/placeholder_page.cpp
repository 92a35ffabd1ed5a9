/*
 * Shows a titled card with a logo, heading, body text, feature chips, optional buttons and a note.
 * The constructor builds the widgets without their texts and colours, and retranslate fills these
 * in, once at the end of construction and again on each language or theme change. Buttons added
 * later through addAction keep their label pair in actionLabels_, so that the same pass reaches
 * them. The router is looked up at each use and may be absent, in which case Back does nothing and
 * its button is hidden.
 */
#include "pages/placeholder_page.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "shell/app_scope.h"
#include "shell/app_theme.h"
#include "shell/router.h"
#include "widgets/app_bar.h"
#include "widgets/paint_helpers.h"

namespace {
// Draws the app logo in a fixed 88 by 88 square. The inset of 4 on each side leaves 80 by 80 for
// the logo, and the device pixel ratio goes along for screens with scaling.
class LogoBadge : public QWidget {
 public:
  explicit LogoBadge(QWidget* parent) : QWidget(parent) { setFixedSize(88, 88); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    paintAppLogo(p, QRectF(rect()).adjusted(4, 4, -4, -4), devicePixelRatioF());
  }
};
}  // namespace

PlaceholderPage::PlaceholderPage(AppScope& scope, PlaceholderText barTitle, PlaceholderText heading,
                                 PlaceholderText body, QList<PlaceholderText> features, QWidget* parent)
    : QWidget(parent),
      scope_(scope),
      barTitle_(std::move(barTitle)),
      heading_(std::move(heading)),
      body_(std::move(body)),
      features_(std::move(features)) {
  setObjectName(QStringLiteral("placeholderPage"));
  // A child widget does not fill its background by default. This makes the Window colour that
  // retranslate puts into the palette visible.
  setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  bar_ = new AppBar(this);
  layout->addWidget(bar_);
  connect(bar_, &AppBar::backRequested, this, [this] {
    if (Router* router = scope_.router()) router->pop();
  });

  auto* centre = new QHBoxLayout();
  centre->setContentsMargins(24, 24, 24, 24);
  auto* card = new QFrame(this);
  card->setProperty("card", true);
  card->setMaximumWidth(560);
  // The Maximum policy keeps the card from growing taller than its content; the page's stretches
  // take the spare height.
  card->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  auto* inner = new QVBoxLayout(card);
  inner->setContentsMargins(40, 36, 40, 36);
  inner->setSpacing(12);
  logo_ = new LogoBadge(card);
  inner->addWidget(logo_, 0, Qt::AlignHCenter);
  inner->addSpacing(6);
  headingLabel_ = new QLabel(card);
  headingLabel_->setObjectName(QStringLiteral("placeholderHeading"));
  headingLabel_->setFont(AppTheme::font(TypeScale::headlineSmall, QFont::Bold));
  headingLabel_->setAlignment(Qt::AlignHCenter);
  headingLabel_->setTextFormat(Qt::PlainText);
  headingLabel_->setWordWrap(true);
  bodyLabel_ = new QLabel(card);
  bodyLabel_->setFont(AppTheme::font(15));
  bodyLabel_->setAlignment(Qt::AlignHCenter);
  // Rich text is needed for the line height set in retranslate, which therefore escapes the body
  // text. The heading is plain text and needs no escaping.
  bodyLabel_->setTextFormat(Qt::RichText);
  bodyLabel_->setWordWrap(true);
  inner->addWidget(headingLabel_);
  inner->addWidget(bodyLabel_);
  chips_ = new QHBoxLayout();
  chips_->setSpacing(8);
  chips_->addStretch(1);
  // Creates one empty chip per feature, in order, between the two stretches. retranslate relies on
  // that order to match the chips with features_.
  for (int i = 0; i < features_.size(); ++i) {
    auto* chip = new QToolButton(card);
    chip->setProperty("chip", true);
    chip->setFocusPolicy(Qt::NoFocus);
    // Together with the missing focus policy, this makes the chip a mere label: it takes neither
    // clicks nor keyboard focus.
    chip->setAttribute(Qt::WA_TransparentForMouseEvents);
    chips_->addWidget(chip);
  }
  chips_->addStretch(1);
  // Without features the row is left out of the card. retranslate still walks chips_, which then
  // holds just its two stretches.
  if (!features_.isEmpty()) {
    inner->addSpacing(6);
    inner->addLayout(chips_);
  }
  actions_ = new QHBoxLayout();
  actions_->setSpacing(8);
  // The two stretches centre whatever addAction inserts between them.
  actions_->addStretch(1);
  actions_->addStretch(1);
  inner->addLayout(actions_);
  inner->addSpacing(8);
  noteLabel_ = new QLabel(card);
  noteLabel_->setAlignment(Qt::AlignHCenter);
  noteLabel_->setFont(AppTheme::font(13));
  inner->addWidget(noteLabel_);
  centre->addStretch(1);
  centre->addWidget(card, 10);
  centre->addStretch(1);
  // Spare height is shared one part above the card and two below, so 300 spare pixels put it 100
  // below the bar, above the middle.
  layout->addStretch(1);
  layout->addLayout(centre);
  layout->addStretch(2);

  connect(&scope_, &AppScope::languageChanged, this, &PlaceholderPage::retranslate);
  connect(&scope_, &AppScope::themeChanged, this, &PlaceholderPage::retranslate);
  // This has to come last, as retranslate uses the bar, the labels and both rows.
  retranslate();
}

QString PlaceholderPage::headingText() const { return headingLabel_->text(); }

// Adds a button after those added earlier and returns it. The action is called without a check, so
// it must not be an empty function.
QPushButton* PlaceholderPage::addAction(PlaceholderText label, std::function<void()> action) {
  auto* button = new QPushButton(scope_.tr2(label.indonesian, label.english), this);
  button->setProperty("variant", "outlined");
  button->setCursor(Qt::PointingHandCursor);
  connect(button, &QPushButton::clicked, this, [action] { action(); });
  // The last item is the closing stretch, so inserting at count() - 1 keeps it last: the first
  // button lands at index 1, the next at index 2.
  actions_->insertWidget(actions_->count() - 1, button);
  // The label is moved only now, after its texts were read for the button above.
  actionLabels_.append({button, std::move(label)});
  return button;
}

void PlaceholderPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  const Router* router = scope_.router();
  // Checked on each show, because the page's place in the router's stack can differ from one show
  // to the next. Back appears when this page is the current screen and another lies beneath it.
  bar_->setBackVisible(router && router->depth() > 1 && router->currentScreen() == this);
}

// Sets each text and theme colour afresh, so it can run any number of times. In the body, escaping
// comes before newlines turn into break tags; the other way round, the tags themselves would be
// escaped and shown as text.
void PlaceholderPage::retranslate() {
  const ColorScheme& s = scope_.theme().scheme();
  auto pick = [&](const PlaceholderText& t) { return scope_.tr2(t.indonesian, t.english); };
  bar_->setTitle(pick(barTitle_));
  headingLabel_->setText(pick(heading_));
  // Escaped text in a paragraph with a line height of 1.5.
  bodyLabel_->setText(QStringLiteral("<p style=\"line-height:150%\">") +
                      pick(body_).toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")) +
                      QStringLiteral("</p>"));
  noteLabel_->setText(scope_.tr2(QStringLiteral("Bagian ini sedang disiapkan."),
                                 QStringLiteral("This part is on its way.")));
  QPalette pal = palette();
  pal.setColor(QPalette::Window, scope_.theme().background());
  setPalette(pal);
  auto colour = [](QLabel* label, const QColor& c) {
    QPalette lp = label->palette();
    lp.setColor(QPalette::WindowText, c);
    label->setPalette(lp);
  };
  colour(headingLabel_, s.onSurface);
  colour(bodyLabel_, withAlpha(s.onSurface, 200));
  colour(noteLabel_, s.primary);
  // Layout positions and feature positions differ because of the stretches, whose widget() is null
  // and which the cast skips. With three features the row has five items, and the button at index
  // 1 takes feature 0. chip therefore advances only when a button is found.
  int chip = 0;
  for (int i = 0; i < chips_->count(); ++i)
    if (auto* button = qobject_cast<QToolButton*>(chips_->itemAt(i)->widget()))
      button->setText(pick(features_.value(chip++)));
  for (const auto& [button, label] : actionLabels_) button->setText(pick(label));
}

// The page is created without a parent, so the caller takes ownership. In each pair the Indonesian
// text comes first and the English one second.
QWidget* makeProjectEditorPlaceholder(AppScope& scope) {
  return new PlaceholderPage(
      scope, {QStringLiteral("Proyek"), QStringLiteral("Projects")},
      {QStringLiteral("Ruang kerja proyek"), QStringLiteral("Project workspace")},
      {QStringLiteral("Di sini kamu akan menulis program C, C++, Python, Pascal, dan Dart dalam "
                      "beberapa berkas, lalu menjalankannya dengan konsol interaktif."),
       QStringLiteral("Here you will write C, C++, Python, Pascal and Dart programs across several "
                      "files and run them with an interactive console.")},
      {{QStringLiteral("Editor kode"), QStringLiteral("Code editor")},
       {QStringLiteral("Konsol"), QStringLiteral("Console")},
       {QStringLiteral("Flowchart"), QStringLiteral("Flowchart")}});
}
