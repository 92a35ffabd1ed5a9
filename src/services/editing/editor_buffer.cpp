/*
 * Keeps the line scan in step with the text: a whole new text resets it, while an edit reports
 * just the replaced range and the new length.
 */
#include "services/editing/editor_buffer.h"

EditorBuffer::EditorBuffer(QString text, const QString& language, int indentWidth)
    : text_(std::move(text)), language_(language), indentWidth_(indentWidth), scan_(language) {}

void EditorBuffer::setText(const QString& text, TextSelection selection) {
  text_ = text;
  selection_ = selection;
  scan_.reset();
}

void EditorBuffer::setLanguage(const QString& language) {
  language_ = language;
  scan_.setLanguage(language);
}

void EditorBuffer::apply(const TextEdit& edit) {
  // An edit that only moves the selection leaves the text and scan alone.
  if (edit.changesText()) {
    text_.replace(edit.start, edit.end - edit.start, edit.text);
    scan_.textChanged(edit.start, edit.end - edit.start, edit.text.size());
  }
  selection_ = edit.selection;
}

EditContext EditorBuffer::context() const {
  // The context points at this buffer's own scan, so it must not outlive the buffer.
  return EditContext{text_, selection_, language_, indentUnit(), &scan_};
}
