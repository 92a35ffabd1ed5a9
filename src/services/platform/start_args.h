#pragma once
// The start-up arguments: the first one that names a file the application can
// open is handed to the opened-file service.

#include <QStringList>
#include <optional>

class OpenFileService;

// The first argument whose trimmed, lower-cased text ends in ".quorvane",
// ".pdf", ".txt", ".html" or ".htm", trimmed but in its own letter case.
std::optional<QString> firstOpenableArgument(const QStringList& arguments);

// Publishes firstOpenableArgument() to `service`; never throws (a failure is
// logged as "[quorvane] args parse error: ...").
void handleInitialArgs(const QStringList& arguments, OpenFileService& service);
