#pragma once
// What the phone screen's controllers ask of the user, as callbacks: a
// question with buttons and a one-line text. The screen answers with its
// sheets and dialogs; tests and `qrv mobile-edit` answer from a script. An
// unset callback counts as the user backing out.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

struct MobileAsk {
  // The index of the pressed button; none when the dialog was dismissed.
  std::function<void(const QString& title, const QString& text, const QStringList& buttons,
                     std::function<void(std::optional<int>)> done)>
      choose;
  // A one-line text: the text as typed on OK, none on Cancel.
  std::function<void(const QString& title, const QString& label, const QString& initial,
                     std::function<void(std::optional<QString>)> done)>
      askText;
  // A short message at the bottom of the screen.
  std::function<void(const QString& text, int ms)> showMessage;

  void message(const QString& text, int ms = 4000) const {
    if (showMessage) showMessage(text, ms);
  }
  void ask(const QString& title, const QString& text, const QStringList& buttons,
           std::function<void(std::optional<int>)> done) const {
    if (choose) choose(title, text, buttons, std::move(done));
    else done(std::nullopt);
  }
  void text(const QString& title, const QString& label, const QString& initial,
            std::function<void(std::optional<QString>)> done) const {
    if (askText) askText(title, label, initial, std::move(done));
    else done(std::nullopt);
  }
};
