#pragma once
// The editor's document: its text, selection, language and indent unit, with
// the per-line scan kept in step with every edit. A view holds one buffer,
// asks the commands for edits with context(), and applies them with apply().

#include <QString>

#include "services/editing/source_scan.h"
#include "services/editing/text_edit.h"

class EditorBuffer {
 public:
  explicit EditorBuffer(QString text = {}, const QString& language = QStringLiteral("dart"),
                        int indentWidth = 8);

  const QString& text() const { return text_; }
  TextSelection selection() const { return selection_; }
  const QString& language() const { return language_; }
  QString indentUnit() const { return QString(indentWidth_, u' '); }
  const SourceScan& scan() const { return scan_; }

  void setText(const QString& text, TextSelection selection);
  void setSelection(TextSelection selection) { selection_ = selection; }
  void setLanguage(const QString& language);
  void setIndentWidth(int width) { indentWidth_ = width; }

  // Replaces the edit's range and takes its selection.
  void apply(const TextEdit& edit);

  // Valid until the buffer changes.
  EditContext context() const;

 private:
  QString text_;
  TextSelection selection_ = TextSelection::collapsed(0);
  QString language_;
  int indentWidth_;
  SourceScan scan_;
};
