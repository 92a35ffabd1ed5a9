#pragma once
// The ribbon across the top of the work area: the File, Edit, Arrange,
// Export and Help groups of the workbench's commands, with icons only or
// icons and labels (RibbonStyle). Buttons react only while the command is
// enabled; the bar follows WorkbenchCommands::enablingChanged.

#include <QAbstractButton>
#include <QList>
#include <QWidget>

#include "controllers/desktop/workbench_commands.h"
#include "controllers/desktop/workbench_prefs.h"
#include "painters/icons.h"

class AppScope;
class QLabel;
class QHBoxLayout;

class RibbonBtn : public QAbstractButton {
  Q_OBJECT
 public:
  RibbonBtn(Icon icon, WbCommand command, QWidget* parent = nullptr);
  WbCommand command() const { return command_; }
  void setLabel(const QString& label) { label_ = label; updateGeometry(); update(); }
  QString label() const { return label_; }
  void setStyle(RibbonStyle style);
  void setDark(bool dark) { dark_ = dark; update(); }
  bool showsLabel() const { return style_ == RibbonStyle::labels && !label_.isEmpty(); }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;
  void enterEvent(QEnterEvent*) override { update(); }
  void leaveEvent(QEvent*) override { update(); }

 private:
  Icon icon_;
  WbCommand command_;
  QString label_;
  RibbonStyle style_ = RibbonStyle::icons;
  bool dark_ = true;
};

class RibbonBar : public QWidget {
  Q_OBJECT
 public:
  RibbonBar(WorkbenchCommands& commands, AppScope& scope, QWidget* parent = nullptr);
  void setStyle(RibbonStyle style);
  RibbonStyle style() const { return style_; }
  void applyTheme();
  void retranslate();
  void refreshEnabling();
  RibbonBtn* button(WbCommand command) const;
  QList<QLabel*> groupTitles() const { return titles_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  WorkbenchCommands& commands_;
  AppScope& scope_;
  RibbonStyle style_ = RibbonStyle::icons;
  QList<RibbonBtn*> buttons_;
  QList<QLabel*> titles_;
  QList<QWidget*> separators_;
};
