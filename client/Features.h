#pragma once

namespace trevo::client {

class MDIForm1;

// Each folder of the program registers its own windows, and the commands that open them, with the main window:
// a new window touches its own folder and not the shell.
void registerRequestCommands(MDIForm1& frame);     // client/requests
void registerAdminCommands(MDIForm1& frame);       // client/admin
void registerProjectCommands(MDIForm1& frame);     // client/projects
void registerProjectViewCommands(MDIForm1& frame); // client/projectview
void registerEditingCommands(MDIForm1& frame);     // client/editing
void registerReportCommands(MDIForm1& frame);      // client/reports

// All of the above; the main window calls it once its own commands are in place.
void registerFeatures(MDIForm1& frame);

} // namespace trevo::client
