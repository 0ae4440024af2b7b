#pragma once
// The thread every audible player lives on. Building a player on this backend
// takes several milliseconds (the first one well over a hundred), which the
// GUI thread must never wait for: the devices only post to it.

class QObject;

namespace AudioThread {

// An object living on the audio thread, to post work to; started on first
// use, with a first player built there at once so that the backend is ready
// before the first clip. Stopped when the application object goes.
QObject* home();

}  // namespace AudioThread
