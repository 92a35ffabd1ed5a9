#pragma once
// The run's input card: a layer over the whole screen with a faint veil that
// takes every touch, and on it a dark card with the prompt, one text field
// ("Masukan nilai...") and "Batal" / "OK". OK and Enter give the trimmed text
// (the empty text included), Batal and Escape give none; the answer is given
// once, then the card fades back out and the layer goes. Tab goes round the field and the two buttons
// only: the screen beneath cannot be reached while the card is open.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QVariantAnimation;

class MobileInputCard : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kEntryMs = 360;
  static constexpr int kExitMs = 200;

  // `top`: the card's top edge in the page (8 below the ribbon, or 64 below
  // the top of the safe area without one).
  MobileInputCard(QWidget* page, const QString& prompt, int top, bool animate);
  ~MobileInputCard() override;

  // clamp(width - 48, 280, 720), centred.
  static QRect cardRect(QSize page, int top, int height);

  // Called once with the answer.
  std::function<void(std::optional<QString>)> answered;
  void dismissWith(const std::optional<QString>& value);

  QLineEdit* field() const { return field_; }
  QWidget* card() const { return card_; }
  QPushButton* okButton() const { return ok_; }
  QPushButton* cancelButton() const { return cancel_; }
  bool isAnswered() const { return answered_; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool focusNextPrevChild(bool next) override;

 private:
  void place(double slide);

  QWidget* card_;
  QLabel* prompt_;
  QLineEdit* field_;
  QPushButton* cancel_;
  QPushButton* ok_;
  int top_;
  bool animate_;
  bool answered_ = false;
  QPointer<QVariantAnimation> anim_;
};
