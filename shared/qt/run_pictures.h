#pragma once
// The pictures of the main windows' run images: the green sine shown while
// a test drives the shaker, and the red ABORT sign that aborts on a click.
#include <QPixmap>

namespace qtx {

QPixmap SineRunningPicture();
QPixmap AbortSignPicture();

}  // namespace qtx
