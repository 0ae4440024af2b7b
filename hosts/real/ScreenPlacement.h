#pragma once
// Where a window goes on the screen: inside the available area of its
// screen (the desktop less the panels), whatever the scale. The one place
// every window is placed by, the main window, the route map, the
// information window and the dialogs; called again after anything that
// changes a window's size on the screen (a change of the view's scale).

class QWidget;

enum class Placement {
    Centre,    // centred on the area, as a window is when first shown
    KeepPlace  // left where it is, only moved back inside the area
};

// Moves the window (its frame, title bar included) inside the available
// area of its screen. A window larger than the area has its top-left corner
// at the area's, so that its title bar and close box can be reached; a
// resizable one is made smaller to fit.
void placeOnScreen(QWidget& window, Placement how = Placement::Centre);
