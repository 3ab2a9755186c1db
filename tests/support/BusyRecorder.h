#pragma once

#include "core/platform/BusyWhileWaiting.h"

#include <QList>

#include <atomic>
#include <functional>
#include <utility>

// Records the busy spans shown while it lives (BusyWhileWaiting), in place of the busy cursor: true when a span
// begins, false when it ends.
class BusyRecorder
{
public:
    BusyRecorder()
        : m_previous(trevo::BusyWhileWaiting::setShow([this](bool on) {
              m_shown << on;
              m_showing = on;
          }))
    {
    }
    ~BusyRecorder() { trevo::BusyWhileWaiting::setShow(std::move(m_previous)); }
    BusyRecorder(const BusyRecorder&) = delete;
    BusyRecorder& operator=(const BusyRecorder&) = delete;

    const QList<bool>& shown() const { return m_shown; }
    // Whether a span shows now; safe to ask from another thread (one that holds the database meanwhile).
    bool showing() const { return m_showing; }
    void clear() { m_shown.clear(); }

private:
    QList<bool> m_shown;
    std::atomic<bool> m_showing = false;
    std::function<void(bool)> m_previous;
};
