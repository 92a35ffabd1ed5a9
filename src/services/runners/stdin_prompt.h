#pragma once
// Labels for the questions of the re-run protocol: which prompt of the
// program's source to show when it asks for value number `index`.

#include <QString>
#include <QStringList>

// "Input" for an empty list; otherwise the prompt at `index` (the last one
// past the end) with its index placeholders filled in.
QString resolveStdinPrompt(const QStringList& prompts, qint64 index);
