#pragma once
// The screens of the intro animation, the video library and the file viewer
// in the fixed states still pictures show them, built offscreen without the
// network:
//
//   animation  "mid-run"         the run at "Hitung Luas", the arrow to the output lit
//   videos     "sample-library"  tiles and chips of a given list, previews drawn here
//              "empty"           the empty library
//   viewer     "sample-pdf"      the PDF viewer on a three-page PDF written here,
//                                searching "flowchart"
//
// Files a sample needs (previews, the PDF) go to `scratchFolder`, which the
// caller removes afterwards. nullptr for an unknown state.

#include <QList>
#include <QString>
#include <QStringList>

#include "models/learning_video.h"

class AppScope;
class QWidget;

namespace screen_samples {

QStringList animationStates();
QStringList videosStates();
QStringList viewerStates();

QWidget* animation(AppScope& scope, const QString& state);
QWidget* videos(AppScope& scope, const QString& state, const QList<LearningVideo>& library,
                const QString& scratchFolder);
QWidget* viewer(AppScope& scope, const QString& state, const QString& scratchFolder);

// A server reply {"ok": true, "videos": [...]} read as the library would keep it.
QList<LearningVideo> libraryFromReply(const QByteArray& json);

}  // namespace screen_samples
