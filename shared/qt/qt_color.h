#pragma once
// Colours crossing from the programs' palette to Qt.
#include <QColor>

#include "shared/core/palette.h"

namespace qtx {

inline QColor ToQColor(Rgb c) { return QColor(c.r, c.g, c.b); }

}  // namespace qtx
