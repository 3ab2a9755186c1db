#pragma once

class QApplication;

namespace trevo {

// Every dialog of the program (message boxes, report dialogs, file and print dialogs) gets a title bar with the
// title and Close only. Qt's dialog flags ask for that through the Motif hints, which most window managers follow;
// Openbox draws Minimise and Maximise on every dialog whatever those hints say and leaves them off only for helper
// windows, so under Openbox each dialog is marked a toolbar window (before its dialog type) when it is shown.
// Installed once at the program's start; it changes nothing on other platforms or window managers.
void frameDialogs(QApplication& app);

} // namespace trevo
