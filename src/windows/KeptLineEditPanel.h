#pragma once

class QLineEdit;

// A line edit repaints its whole panel (the style's rounded, antialiased
// frame: a path stroked anew each time) for every character typed. The
// panel of AEdit is kept as a picture per size, state and palette and
// copied; for a filter box in front of a long list that is a noticeable
// part of each key's work. The picture is drawn over a clear background
// and laid over the parent's, so antialiased corners may differ from a
// direct paint by a unit of a colour channel.
void KeepLineEditPanel(QLineEdit *AEdit);
