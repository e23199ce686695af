/*
 * Makes blank transparent pixmaps; at ratio 2, 41 by 33 becomes 82 by 66 device pixels.
 */
#include "ScreenPicture.h"

#include <QGuiApplication>

namespace pelrida {

QPixmap ScreenPicture(QSize size)
{
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

} // namespace pelrida
