#pragma once
// The sidebar's Properties tab: title and payload fields, the list of
// supported functions, colour swatches, the shape and input/output lists of
// the selected node. Logic in PropertiesController.

#include <QWidget>

class AppScope;
class AutoCloseTextField;
class IoModeBadge;
class PropertiesController;
class QComboBox;
class QLabel;
class QStackedWidget;
class SwatchButton;

class PropertiesPanel : public QWidget {
  Q_OBJECT
 public:
  PropertiesPanel(PropertiesController& controller, AppScope& scope, QWidget* parent = nullptr);
  void refresh();
  void applyTheme();
  AutoCloseTextField* titleField() const { return title_; }
  AutoCloseTextField* payloadField() const { return payload_; }
  QComboBox* shapeList() const { return shape_; }
  QComboBox* ioList() const { return io_; }
  // Whether one of the two fields has the keyboard.
  bool editingText() const;

 private:
  void loadFields();

  PropertiesController& c_;
  AppScope& scope_;
  QStackedWidget* stack_ = nullptr;
  QLabel* empty_ = nullptr;
  QLabel* header_ = nullptr;
  IoModeBadge* badge_ = nullptr;
  AutoCloseTextField* title_ = nullptr;
  AutoCloseTextField* payload_ = nullptr;
  QLabel* refused_ = nullptr;
  QList<QLabel*> captions_;
  QLabel* help_ = nullptr;
  QList<SwatchButton*> swatches_;
  QComboBox* shape_ = nullptr;
  QLabel* ioCaption_ = nullptr;
  QComboBox* io_ = nullptr;
  bool loading_ = false;
};
