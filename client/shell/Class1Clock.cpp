// Class1's project clock: the task list, clock-in and clock-out, the check of the running record, Mark Complete
// and the new task.
#include "Class1.h"

trevo::NewTaskResult Class1::NewProjectTasks(const trevo::NewTaskRequest& request, const QDateTime& serverNow)
{
    return trevo::addProjectTask(cn, request, serverNow);
}
