// Quitting cleanly when the session asks the program to stop.
#pragma once

namespace ArretSurSignal {
// From now on SIGTERM, SIGINT and SIGHUP end the event loop as closing the main window does,
// instead of killing the process: windows are destroyed and the display connection closed.
// Needs the application object; call once.
void installer();
} // namespace ArretSurSignal
