#pragma once

class QAbstractScrollArea;

// Qt's raster painting hands a fill taller than about 95 rows (a gradient,
// a long line) to the application's thread pool and waits for it to come
// back. For the thin strip of a vertical scroll bar the hand-off costs far
// more than the drawing: about half a millisecond on two cores, every time
// a long list's length changes (each key typed into its filter). The scroll
// bars of AArea get a style of the area's own kind that draws them in bands
// of 95 rows, so each fill stays on the GUI thread; the pixels are the same.
// At a pixel ratio other than 1 they are drawn in one pass as before.
void PaintScrollBarsInBands(QAbstractScrollArea *AArea);
