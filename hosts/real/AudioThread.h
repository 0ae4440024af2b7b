#pragma once
// The thread every audible player lives on. Building a player on this backend
// takes several milliseconds (the first one well over a hundred), which the
// GUI thread must never wait for: the devices only post to it.

class QObject;

namespace AudioThread {

// An object living on the audio thread, to post work to; started on first
// use, with a first player built there at once so that the backend is ready
// before the first clip.
QObject* home();

// Stops the thread and joins it, the players still there deleted on it;
// the calling thread's events are served meanwhile, as a player taken down
// may wait for them. Called at shutdown, and by the application object's
// end if not before.
void stop();

}  // namespace AudioThread
