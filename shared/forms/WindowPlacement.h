#pragma once

#include <QRect>

class QWidget;

namespace pelrida {

// The window's outer frame as the window manager draws it: its client area with the frame's
// margins once the window manager has told them, the client area alone before.
QRect OuterFrame(const QWidget &window);

// Centres the outer frame of a top-level window over the outer frame of the program's main
// window, or on the available area of the screen. It is placed now, again each time the program
// shows it, and once more when the window manager has told the frame, which happens only a little
// after the window is shown, so that the frame, not the client area, stands at the centre.
void CentreOverMainWindow(QWidget &window, const QWidget &mainWindow);
void CentreOnScreen(QWidget &window);

// Moves the window once so that its outer frame, as known now, is centred in area.
void CentreFrameIn(QWidget &window, const QRect &area);

} // namespace pelrida
