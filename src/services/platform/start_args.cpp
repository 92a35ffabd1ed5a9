/*
 * Picks the first start-up argument that ends in a known file extension and hands it to the
 * opened-file service; when none matches, nothing is published.
 */
#include "services/platform/start_args.h"

#include <exception>

#include "services/core/logging.h"
#include "services/platform/open_file_service.h"

std::optional<QString> firstOpenableArgument(const QStringList& arguments) {
  static const char* const kExtensions[] = {".quorvane", ".pdf", ".txt", ".html", ".htm"};
  for (const QString& argument : arguments) {
    // Only the text is tested, not whether the file exists: " Report.PDF " matches ".pdf" and
    // comes back as "Report.PDF".
    const QString trimmed = argument.trimmed();
    if (trimmed.isEmpty()) continue;
    const QString lower = trimmed.toLower();
    for (const char* extension : kExtensions)
      if (lower.endsWith(QLatin1String(extension))) return trimmed;
  }
  return std::nullopt;
}

void handleInitialArgs(const QStringList& arguments, OpenFileService& service) {
  try {
    if (auto path = firstOpenableArgument(arguments)) service.emitPath(*path);
  } catch (const std::exception& e) {
    qCWarning(lcApp).noquote() << "[quorvane] args parse error: " + QString::fromUtf8(e.what());
  }
}
