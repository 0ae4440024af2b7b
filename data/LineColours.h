#pragma once
// The colour of each line, from the line table (data/network/lines.tsv) that
// also gives the station rows their COLOR: one source for a line's colour,
// wherever a rule or a picture names the line.

#include <QStringView>

// The toolkit colour number (red in the low byte) of the line named by its
// ROSEN_J; -1 for a name the line table does not hold.
int lineColour(QStringView line);
