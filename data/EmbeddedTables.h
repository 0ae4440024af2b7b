#pragma once
// The network tables the program is built with: data/network/directory.tsv and
// lines.tsv, taken into the program by the build (data/EmbeddedTables.cpp.in),
// so the menu, the map and the special rules read the very tables that the
// database builder and the import read.

#include <string_view>

// The text of the table of that file name ("directory.tsv", "lines.tsv"),
// empty for any other name.
std::string_view embeddedNetworkTable(std::string_view fileName);
