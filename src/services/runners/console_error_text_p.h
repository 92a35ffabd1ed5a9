#pragma once
// Shared between the translator's files.

#include <QRegularExpressionMatch>
#include <QString>

namespace engine_error_rules {
// Fills the {name} placeholders of `templ` with the named groups of `match`;
// a captured text loses one trailing "."; a group that did not take part gives "".
QString fillTemplate(const QString& templ, const QRegularExpressionMatch& match);
}  // namespace engine_error_rules
