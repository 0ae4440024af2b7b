#pragma once
// The look of the scene's and the route map's scroll bars: a white track, a
// darker raised thumb and an arrow button at each end; the part under the
// mouse lights up (hot-tracking).

class QScrollBar;

void styleSceneScrollBar(QScrollBar* bar);
