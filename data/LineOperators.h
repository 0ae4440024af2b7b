#pragma once
// The operator of each line, from the line table (data/network/lines.tsv):
// "Quorel" or "都営", as the directory's line groups name them.

#include <QString>
#include <QStringView>

// The operator of the line named by its ROSEN_J; empty for a name the line
// table does not hold.
QString lineOperator(QStringView line);
