// The operations of the requests.
#include "Class1.h"

// Looks up the open requests and sets the main window's pending-request commands; until the pending-request
// windows are part of the program their commands stay disabled whatever it finds.
void Class1::Appendings() {}
