#pragma once
// The small pieces of the quiz screens and the summative test page, each
// drawn by itself so that its entry, pulse and shake move the whole piece:
//
//   QuizColors     the grounds and inks of the quiz screens in light and dark
//   LevelChip      teal pill "Level <n>"
//   QuizBigButton  the full-width action button (56 px), scaling in when asked
//   OptionTile     one answer: letter badge, text, mark after answering
//   TextCard       a tag over a wrapped text (the question card, the feedback box)
//   ScoreCircle    disc with a ring running up to the score, "<p>%" and a caption
//   ConfettiBand   the band of confetti over a passed result
//   ProgressStrip  a thin rounded progress bar

#include <QAbstractButton>
#include <QEasingCurve>
#include <QColor>
#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

#include "painters/icons.h"

class QVariantAnimation;

struct QuizColors {
  QColor ground;     // the page behind the cards
  QColor card;       // cards and tiles
  QColor text;
  QColor muted;
  QColor border;
  static QuizColors of(bool dark);

  static QColor green() { return QColor(0x66, 0xBB, 0x6A); }
  static QColor red() { return QColor(0xEF, 0x53, 0x50); }
  static QColor orange() { return QColor(0xFF, 0xB7, 0x4D); }
  static QColor orangeInk() { return QColor(0xF5, 0x7C, 0x00); }
  static QColor teal() { return QColor(0x00, 0x89, 0x7B); }
  static QColor purple() { return QColor(0x7E, 0x57, 0xC2); }
  // `base` with `amount` (0..1) of `tint` in it.
  static QColor mix(const QColor& base, const QColor& tint, double amount);
  // A colour for a style sheet, alpha included.
  static QString css(const QColor& color);
};

// Runs `step` with 0..1 over `ms` (eased by `curve`), or once with 1 when
// motion is reduced. The animation belongs to `owner`.
QVariantAnimation* animate(QObject* owner, int ms, int curve, bool reduceMotion, std::function<void(double)> step);

class AppScope;

// The page's keys, held while the focus is inside it: `handle` gets the key
// (Enter comes as Key_Return).
void installPageKeys(QWidget* page, const QList<int>& keys, std::function<void(int)> handle);
// The letters that pick an option by its shown position: A to E (the bank's widest question has five).
inline const QList<int> kOptionKeys{Qt::Key_A, Qt::Key_B, Qt::Key_C, Qt::Key_D, Qt::Key_E};
// Clicks the page's focused, enabled, visible button; false when there is none.
bool clickFocusedButton(QWidget* page);
// Pops the page when it is the navigator's current screen, else closes it.
void closeQuizScreen(AppScope& scope, QWidget* page);

class LevelChip : public QWidget {
  Q_OBJECT
 public:
  explicit LevelChip(QWidget* parent = nullptr);
  void setLevel(int level);
  QString text() const { return text_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QString text_;
};

class QuizBigButton : public QAbstractButton {
  Q_OBJECT
 public:
  explicit QuizBigButton(QWidget* parent = nullptr);
  void setLook(const QString& text, Icon icon, const QColor& color);
  // Scales in from nothing (600 ms, overshooting a little).
  void enter(bool reduceMotion);
  void setOutlined(bool outlined) { outlined_ = outlined; update(); }
  QSize sizeHint() const override { return {240, 56}; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void enterEvent(QEnterEvent*) override { hover_ = true; update(); }
  void leaveEvent(QEvent*) override { hover_ = false; update(); }

 private:
  Icon icon_ = Icon::none;
  QColor color_;
  double scale_ = 1.0;
  bool hover_ = false;
  bool outlined_ = false;
};

class OptionTile : public QAbstractButton {
  Q_OBJECT
 public:
  enum class Mark { neutral, correct, wrong, muted };
  OptionTile(int index, QWidget* parent = nullptr);
  int index() const { return index_; }
  void setOption(const QString& text, Mark mark, bool dark);
  Mark mark() const { return mark_; }
  QString optionText() const { return text_; }
  void pulse(bool reduceMotion);
  void shake(bool reduceMotion);

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override { return {400, heightForWidth(400)}; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void enterEvent(QEnterEvent*) override { hover_ = true; update(); }
  void leaveEvent(QEvent*) override { hover_ = false; update(); }

 private:
  int index_;
  QString text_;
  Mark mark_ = Mark::neutral;
  bool dark_ = false;
  bool hover_ = false;
  double scale_ = 1.0;
  double shift_ = 0.0;
};

class TextCard : public QWidget {
  Q_OBJECT
 public:
  explicit TextCard(QWidget* parent = nullptr);
  // `tag`: the small label (or a title when `bigTag`); `icon` before it.
  void setContent(const QString& tag, const QString& text, const QColor& accent, const QColor& ground, const QColor& ink,
                  Icon icon = Icon::none, bool bigTag = false);
  // Slides in from 30 % of its width to the right and fades in (500 ms).
  void slideIn(bool reduceMotion);
  // Fades in while rising 20 px (500 ms).
  void riseIn(bool reduceMotion);
  QString tag() const { return tag_; }
  QString text() const { return text_; }
  void setTextPixelSize(int px) { textPx_ = px; updateGeometry(); update(); }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override { return {400, heightForWidth(400)}; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QString tag_, text_;
  QColor accent_, ground_, ink_;
  Icon icon_ = Icon::none;
  bool bigTag_ = false;
  int textPx_ = 18;
  double dx_ = 0, dy_ = 0, opacity_ = 1;
};

class ScoreCircle : public QWidget {
  Q_OBJECT
 public:
  explicit ScoreCircle(QWidget* parent = nullptr);
  // Runs the ring from 0 to `percent` (1200 ms), the number with it.
  void show(int percent, const QColor& from, const QColor& to, const QString& caption, bool reduceMotion);
  QSize sizeHint() const override { return {160, 160}; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  int percent_ = 0;
  double value_ = 0;
  QColor from_, to_;
  QString caption_;
};

class ConfettiBand : public QWidget {
  Q_OBJECT
 public:
  explicit ConfettiBand(QWidget* parent = nullptr);
  void start(bool reduceMotion);
  QSize sizeHint() const override { return {400, 120}; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  double elapsed_ = 0;
};

class ProgressStrip : public QWidget {
  Q_OBJECT
 public:
  explicit ProgressStrip(int height, QWidget* parent = nullptr);
  void setValue(double value, const QColor& fill, const QColor& track);
  double value() const { return value_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  double value_ = 0;
  QColor fill_, track_;
};
