#pragma once

namespace trevo {

class SingleInstance;

// The program's start claims its single instance. A start that finds the program running brings that one to the
// front and ends without a word; a start refused for any other reason says why. Whether this start goes on.
bool claimSingleInstance(SingleInstance& instance);

} // namespace trevo
