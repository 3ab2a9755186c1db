#pragma once

namespace trevo {

// Lists of thousands of rows are read, dropped and read again (a month in the editor, a project's records, a year's
// report). By default the C library hands a large freed block back to the system at once, and every new list pays
// a page fault for each page of it again. This keeps up to a few tens of megabytes of freed memory in the process
// for the next list instead. Called once per process, before the first list; later calls do nothing.
void keepFreedMemoryForReuse();

} // namespace trevo
