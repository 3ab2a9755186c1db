#pragma once

#include <QIcon>

namespace trevo::reception {

// The desk's pictures, drawn rather than shipped: the program's icon and a person for every row of the list.
QIcon deskIcon();
QIcon personIcon();

} // namespace trevo::reception
