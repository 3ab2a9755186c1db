#pragma once

#include <QIcon>

namespace trevo::tapon {

// The three pictures of the tray icon: nobody logged on, logged on, task clock running.
enum class TaponPicture { SignedOut, LoggedOn, Running };
QIcon taponIcon(TaponPicture picture);

} // namespace trevo::tapon
