#pragma once
// The hints of a window's controls: one tooltip control, made when the first hint goes on (nobody
// sees a hint before the window is up), with the application's hint timings, as wide as the monitor.

#include <windows.h>

#include <string>

namespace tintlore {

class Hints {
public:
    explicit Hints(HWND owner) : owner_(owner) {}
    ~Hints();
    Hints(const Hints&) = delete;
    Hints& operator=(const Hints&) = delete;

    // Shows `text` while the mouse rests on `control`, a child of the owner.
    void add(HWND control, const std::wstring& text);
    // The tooltip control, or null before the first hint.
    HWND tooltip() const { return tooltip_; }

private:
    void create();

    HWND owner_;
    HWND tooltip_ = nullptr;
};

} // namespace tintlore
