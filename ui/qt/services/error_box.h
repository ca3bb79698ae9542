#pragma once
// The one place that catches an error escaping a handler and shows the application's error box;
// the window then works on with whatever state the handler left.

#include <QString>

#include <functional>

class QWidget;

namespace tintlore {

// The error box text rule of both windows (window/box_text.h) on a QString.
QString ErrorBoxText(const QString& message);

// Modal box: caption the application name, error icon, one OK button, owned by `owner`.
void ShowErrorBox(QWidget* owner, const QString& message);

// Runs the handler; an error that escapes it (EscapedErrorText) is shown in the error box, owned by
// the active window, and the call returns normally.
void RunGuarded(const std::function<void()>& handler);

} // namespace tintlore
