#pragma once
// The worker threads of the real host, stopped and joined in order when the
// program ends: a thread still running when its object is destroyed aborts
// the program, and one cut off at exit can leave a child process or a half
// written file behind.

class QThread;

namespace WorkerThreads {

// Quits the thread's event loop and waits for it to end, serving the calling
// thread's events meanwhile: work being finished there may wait for them.
// False when it has not ended within the time.
bool quitAndJoin(QThread& thread, int timeoutMsecs = 10000);

// Stops every worker thread, in this order: the synthesis children and their
// thread (nothing new is rendered), the espeak thread, the audio thread
// (the players last, their sounds and the speech ending with them).
void stopAll();

}  // namespace WorkerThreads
