/*
 * A bar is a child of its host from showOn() until dismiss(): the constructor fills the row,
 * watches the host and starts the timer, and place() sizes the bar and puts it at the host's
 * bottom edge again after each resize. The timer, both buttons, Escape and a newer bar all end in
 * dismiss(). It sets the "dismissed" property, which tells a bar waiting for its deletion from one
 * still shown.
 */
#include "widgets/snack_bar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace {
const char* const kSnackName = "snackBar";
constexpr int kMaxWidth = 560;
constexpr int kSideMargin = 16;
}  // namespace

SnackBar* SnackBar::showOn(QWidget* host, const QString& text, const SnackOptions& options) {
  if (host == nullptr) return nullptr;
  // One message at the bottom of a window: a bar another screen part of the
  // same window shows (the home screen and the workbench in it) goes too.
  for (SnackBar* old : host->window()->findChildren<SnackBar*>(QString::fromLatin1(kSnackName)))
    if (old->window() == host->window()) old->dismiss();
  auto* bar = new SnackBar(host, text, options);
  bar->show();
  bar->raise();
  return bar;
}

SnackBar* SnackBar::current(const QWidget* host) {
  if (host == nullptr) return nullptr;
  const auto bars = host->findChildren<SnackBar*>(QString::fromLatin1(kSnackName), Qt::FindDirectChildrenOnly);
  // A dismissed bar stays a child until the event loop deletes it, so the property has to be
  // checked too.
  for (SnackBar* bar : bars)
    if (!bar->property("dismissed").toBool()) return bar;
  return nullptr;
}

SnackBar::SnackBar(QWidget* host, const QString& text, const SnackOptions& options)
    : QFrame(host), host_(host), options_(options), fullText_(text) {
  setObjectName(QString::fromLatin1(kSnackName));
  setAttribute(Qt::WA_StyledBackground, true);
  setFocusPolicy(Qt::NoFocus);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 8, 8, 8);
  row->setSpacing(8);
  if (!options_.icon.isNull()) {
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("snackIcon"));
    icon->setPixmap(options_.icon);
    row->addWidget(icon);
  }
  label_ = new QLabel(text, this);
  label_->setWordWrap(!options_.oneLine);
  label_->setTextFormat(Qt::PlainText);
  // Lets the layout make the label narrower than its text; otherwise a long text would claim its
  // full width and place() could not cut it.
  if (options_.oneLine) label_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  row->addWidget(label_, 1);
  if (!options_.actionText.isEmpty()) {
    actionButton_ = new QPushButton(options_.actionText, this);
    actionButton_->setFlat(true);
    actionButton_->setCursor(Qt::PointingHandCursor);
    connect(actionButton_, &QPushButton::clicked, this, [this] {
      // Copied first and called last: the bar is already dismissed when the action runs, so the
      // action can show a new bar.
      auto action = options_.action;
      dismiss();
      if (action) action();
    });
    row->addWidget(actionButton_);
  }
  if (options_.persistent) {
    closeButton_ = new QPushButton(QStringLiteral("✕"), this);
    closeButton_->setFlat(true);
    closeButton_->setAccessibleName(QStringLiteral("Tutup"));
    closeButton_->setCursor(Qt::PointingHandCursor);
    connect(closeButton_, &QPushButton::clicked, this, &SnackBar::dismiss);
    row->addWidget(closeButton_);
  }
  applyColours();
  host->installEventFilter(this);
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, &SnackBar::dismiss);
  // A duration of zero or less becomes 1 ms, so the bar still goes away; a persistent bar never
  // starts the timer.
  if (!options_.persistent) timer_.start(std::max(1, options_.durationMs));
  place();
}

QString SnackBar::text() const { return fullText_; }

QString SnackBar::actionText() const { return actionButton_ != nullptr ? actionButton_->text() : QString(); }

void SnackBar::dismiss() {
  if (property("dismissed").toBool()) return;
  setProperty("dismissed", true);
  timer_.stop();
  if (host_ != nullptr) host_->removeEventFilter(this);
  hide();
  // Deletion waits for the event loop because dismiss() often runs inside a signal of the bar's
  // own button or timer.
  deleteLater();
}

void SnackBar::applyColours() {
  // The inverse of the host's surface, so the bar reads on either theme.
  const QPalette pal = host_ != nullptr ? host_->palette() : palette();
  const bool dark = pal.color(QPalette::Window).lightness() < 128;
  const QString bg = dark ? QStringLiteral("#E6E1E5") : QStringLiteral("#313033");
  const QString fg = dark ? QStringLiteral("#1C1B1F") : QStringLiteral("#F4EFF4");
  const QString accent = dark ? QStringLiteral("#4F378B") : QStringLiteral("#D0BCFF");
  setStyleSheet(QStringLiteral("QFrame#snackBar{background:%1;border-radius:6px;}"
                               "QFrame#snackBar QLabel{color:%2;background:transparent;}"
                               "QFrame#snackBar QPushButton{color:%3;background:transparent;border:none;"
                               "font-weight:600;padding:6px 10px;}"
                               "QFrame#snackBar QPushButton:focus{outline:none;border:2px solid %3;border-radius:4px;}")
                    .arg(bg, fg, accent));
}

void SnackBar::place() {
  if (host_ == nullptr) return;
  // A host 400 wide gives 400 - 32 = 368, one 1000 wide is capped at 560. One 100 wide gets the
  // minimum of 120, and the bar then sticks out 10 pixels on each side.
  const int width = std::min(kMaxWidth, std::max(120, host_->width() - 2 * kSideMargin));
  setFixedWidth(width);
  const int height = layout()->hasHeightForWidth() ? layout()->heightForWidth(width) : sizeHint().height();
  setFixedHeight(std::max(height, 40));
  if (options_.oneLine) {
    // The label must have its new width before the text is measured against it. Cutting starts
    // from fullText_, so a wider host brings the words back.
    layout()->activate();
    label_->setText(label_->fontMetrics().elidedText(fullText_, Qt::ElideRight, std::max(20, label_->width())));
  }
  move((host_->width() - width) / 2, host_->height() - this->height() - options_.bottomMargin);
}

bool SnackBar::eventFilter(QObject* watched, QEvent* event) {
  // Only watches: the event goes on to the host in each case.
  if (watched == host_) {
    if (event->type() == QEvent::Resize) place();
    else if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) applyColours();
  }
  return QFrame::eventFilter(watched, event);
}

void SnackBar::keyPressEvent(QKeyEvent* event) {
  // The bar takes no focus itself; Escape comes up from a focused button that leaves the key
  // unhandled.
  if (event->key() == Qt::Key_Escape) {
    dismiss();
    return;
  }
  QFrame::keyPressEvent(event);
}
