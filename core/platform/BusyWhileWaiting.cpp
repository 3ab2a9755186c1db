#include "core/platform/BusyWhileWaiting.h"

namespace trevo {

namespace {
std::function<void(bool)>& shower()
{
    static std::function<void(bool)> show;
    return show;
}
int s_depth = 0;
} // namespace

BusyWhileWaiting::BusyWhileWaiting()
{
    if (s_depth++ == 0 && shower())
        shower()(true);
}

BusyWhileWaiting::~BusyWhileWaiting()
{
    if (--s_depth == 0 && shower())
        shower()(false);
}

void BusyWhileWaiting::setShow(std::function<void(bool)> show)
{
    shower() = std::move(show);
}

} // namespace trevo
