// What a window system that keeps its own list of windows knows of each window, and the list.
// Each such system derives its own record from WindowRecord with what only it needs.
#pragma once

#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/window_system.h"

namespace korvel {

struct WindowRecord {
    std::string className;
    std::intptr_t style = 0;
    Rect rect;    // the outer rectangle now
    Rect normal;  // the outer rectangle while neither maximized, minimized nor fullscreen
    int state = sw::ShowNormal;
    // Fullscreen as asked for: the rectangle the window manager reports meanwhile is not a
    // normal one.
    bool fullscreen = false;
    bool visible = false;
    // False from the window's destruction on: its handle is never given out again.
    bool alive = true;
    ThreadId thread = 0;  // the thread that made the window, whose queue its messages go to
    IconHandle bigIcon = kNoIcon;
    IconHandle smallIcon = kNoIcon;
};

template <class Record>
class WindowTable {
    static_assert(std::is_base_of_v<WindowRecord, Record>);

public:
    // The record of a window that is alive, or nullptr.
    Record* find(WindowHandle window) {
        return const_cast<Record*>(std::as_const(*this).find(window));
    }
    const Record* find(WindowHandle window) const {
        auto found = records_.find(window);
        return found != records_.end() && found->second.alive ? &found->second : nullptr;
    }

    void add(WindowHandle window, Record record) { records_.emplace(window, std::move(record)); }

    std::vector<WindowHandle> alive() const {
        std::vector<WindowHandle> windows;
        for (const auto& [handle, record] : records_) {
            if (record.alive) windows.push_back(handle);
        }
        return windows;
    }

private:
    std::map<WindowHandle, Record> records_;
};

}  // namespace korvel
