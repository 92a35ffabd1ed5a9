#pragma once
// A cross-fade over a widget: what it shows now is frozen in an overlay that
// fades out while the widget changes underneath (route changes, theme changes).

class QWidget;

// Starts the fade; does nothing for a hidden widget or a duration of 0.
void crossFade(QWidget* host, int durationMs);
