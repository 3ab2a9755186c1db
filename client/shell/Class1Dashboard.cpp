// The dashboard's lists; their fillers come with the dashboard's panes.
#include "Class1.h"

void Class1::GetUserProject() {}

void Class1::GetUserProject1() {}

void Class1::ProjectSheet() {}
