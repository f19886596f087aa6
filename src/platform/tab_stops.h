// Where a tab goes in the program's texts: to the next stop of every eight
// average characters of the font, and never so close to the text before it
// that the text after it reads glued on, in the editor's text box and on its
// printed and previewed pages alike, so that a table written with tabs lines
// up on screen as on paper.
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

// The least room between a text and the text after the tabs that follow it:
// one blank of the font. A text that ends just short of a stop ("0 points"
// in the advanced test's report, at the editor's own size) would otherwise be
// followed by a tab of a pixel, and the next column ("Réponse") would read
// glued to it. Two tabs or more always leave a whole stop's distance, so only
// a lone tab between two texts ever takes this room into account: the tables
// written with two tabs ("Note:", TAB, TAB, "Opération:" over "5 points",
// TAB, TAB, ...) keep their stops.
double MinimumTabAdvance(const QFontMetricsF& metrics);

// Where a lone tab after a text ending at `x` sends the text that follows:
// the first stop (a multiple of `stop`) beyond x + `minimum`; 0 for a tab
// with no text on one side. With stops every 40: (10, 3) -> 40; (37, 3) ->
// 80, not 40; (40, 0) -> 80, a text ending on a stop goes to the next one, as
// in the text box.
double NextTabStop(double x, double stop, double minimum);

} // namespace platform
