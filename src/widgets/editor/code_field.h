#pragma once
// The code field: a QPlainTextEdit that never edits its document by itself.
// Key presses, input-method commits, paste, drop and cut go to its owner as
// requests; the owner turns each into one proposed value, filters it and
// writes the accepted change back as one edit block over the changed range.
// Edits Qt still makes on its own (word deletion keys, drag moves) arrive as
// contentsChange and are checked afterwards by the owner.
//
// The field draws a line-number gutter in its left margin: numbers, a dot for
// lines with a diagnostic marker and a lock for read-only lines.

#include <QMap>
#include <QPlainTextEdit>
#include <QSet>
#include <functional>

class CodeField;

class LineGutter : public QWidget {
 public:
  explicit LineGutter(CodeField* field);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  CodeField* field_;
};

class CodeField : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit CodeField(QWidget* parent = nullptr);

  // The owner's handlers; each returns whether it took the event.
  std::function<bool(QKeyEvent*)> onKey;
  std::function<void(const QString& commit, int replaceFrom, int replaceLength)> onInputMethodCommit;
  std::function<void(const QString& text)> onInsertText;  // paste and drop
  std::function<void(QContextMenuEvent*)> onContextMenu;

  // Gutter contents.
  void setGutter(int width, const QColor& text, const QColor& background, double fontSize);
  void setLineMarkers(const QMap<int, bool>& isErrorByLine);  // 1-based line -> error (else warning)
  void setLockedLines(const QSet<int>& lines);
  int gutterWidth() const { return gutterWidth_; }
  // Line height of the field's font (one block).
  double lineHeight() const;
  // The text offset at a point of the viewport, or -1 beyond the text.
  int offsetAt(const QPoint& viewportPos) const;
  // The character drawn under the point (viewport coordinates), or -1 over
  // blank space: beside a line's end, below the last line, in the margins.
  int characterAt(const QPoint& viewportPos) const;
  // The caret's rectangle in this widget's coordinates (already scroll-corrected).
  QRect caretRectInField() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* e) override;

 private:
  friend class LineGutter;
  void paintGutter(QPaintEvent* event);

  LineGutter* gutter_;
  int gutterWidth_ = 64;
  QColor gutterText_;
  QColor gutterBackground_;
  double gutterFontSize_ = 12;
  QMap<int, bool> markers_;
  QSet<int> locked_;
};
