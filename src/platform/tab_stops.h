// Where a tab goes in the program's texts: to the next stop of every eight
// average characters of the font, as the platform's edit box sets them, in
// the editor's text box and on its printed and previewed pages alike, so
// that a table written with tabs lines up on screen as on paper.
#pragma once

class QFontMetricsF;

namespace platform {

// The average character width the font declares, in the units of the
// metrics' device: its lower-case letters and the blank, each weighted by how
// often it comes in text (e 100, blank 166, z 2... out of 1000). It is what a
// font's own table gives when made so: about 7 px for Arial (and the
// Liberation Sans that stands for it) at 12 points. The averages some fonts
// give instead, that of all their glyphs, are wider (9.3 px here at 12
// points), and tab stops set from them split the table of division by 7.
double DeclaredAverageCharWidth(const QFontMetricsF& metrics);

// The distance between two tab stops: eight of those average characters.
double TabStopDistance(const QFontMetricsF& metrics);

} // namespace platform
