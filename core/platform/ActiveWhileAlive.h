#pragma once

namespace trevo {

// While an object of T lives, T::active() is that object (the last one made), else null. The recorders that tests
// and tools put in place of a platform call (message boxes, help, launches, the program's end, report runs) are this
// shape.
template <class T> class ActiveWhileAlive
{
public:
    static T* active() { return s_active; }

    ActiveWhileAlive(const ActiveWhileAlive&) = delete;
    ActiveWhileAlive& operator=(const ActiveWhileAlive&) = delete;

protected:
    ActiveWhileAlive() { s_active = static_cast<T*>(this); }
    ~ActiveWhileAlive()
    {
        if (s_active == static_cast<T*>(this))
            s_active = nullptr;
    }

private:
    inline static T* s_active = nullptr;
};

} // namespace trevo
