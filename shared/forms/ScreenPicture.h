#pragma once

#include <QPixmap>
#include <QSize>

namespace pelrida {

// A transparent picture of the given logical size with as many pixels as the screen shows, so
// that what the program draws into it stays sharp on a high-density screen.
QPixmap ScreenPicture(QSize size);

} // namespace pelrida
