// A text that wraps in its presentation object, drawn in the size at which
// its lines show whole.
//
// Our fonts run taller than the ones the objects were sized for (a Chinese
// line about a third taller), so a text that filled its object line for line
// would lose its last lines to the object's bottom. Such a text is drawn in
// the largest smaller size, down to three quarters of its own, at which the
// ink of its last line ends inside the object; a text that fits in none is
// drawn in the smallest and cut at the bottom.
#pragma once

#include <QRect>
#include <QString>

class QFont;
class QPainter;

namespace runtime {

// The pixel size the font takes for the text wrapped in a box of that size:
// the font's own where its lines fit, else the largest that fits, never
// below three quarters of the font's own.
int WrappedPixelSize(const QFont &font, const QPainter &painter, const QSize &box, const QString &text);

// Draws the text wrapped in the box, in the painter's font at the size
// WrappedPixelSize gives, clipped to the box; the painter's font is as it
// was afterwards.
void DrawWrapped(QPainter &painter, const QRect &box, int alignment, const QString &text);

} // namespace runtime
