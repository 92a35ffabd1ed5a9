#pragma once
// The phone screen's ribbon: one row of icon buttons under the app bar —
// Menu, Undo, Redo, Connect, Navigate/Edit, Auto layout, About — that
// scrolls sideways when it does not fit. It shows what the screen state
// says (enabled Undo/Redo, the amber Connect and Navigate while on) and
// reports presses; the screen acts.

#include <QScrollArea>

class MobileEditorState;
class MobileIconButton;

class MobileRibbon : public QScrollArea {
  Q_OBJECT
 public:
  static constexpr int kHeight = 56;

  explicit MobileRibbon(QWidget* parent = nullptr);

  void refresh(const MobileEditorState& state);
  // Only Undo and Redo follow the history between rebuilds.
  void refreshUndoRedo(const MobileEditorState& state);

  MobileIconButton* menuButton() const { return menu_; }
  MobileIconButton* undoButton() const { return undo_; }
  MobileIconButton* redoButton() const { return redo_; }
  MobileIconButton* connectButton() const { return connect_; }
  MobileIconButton* modeButton() const { return mode_; }
  MobileIconButton* layoutButton() const { return layout_; }
  MobileIconButton* aboutButton() const { return about_; }
  // Scrolls the row so that `button` is in sight (the tour).
  void reveal(QWidget* button);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  MobileIconButton *menu_, *undo_, *redo_, *connect_, *mode_, *layout_, *about_;
};
