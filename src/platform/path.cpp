/*
 * Normalises, joins and splits path text by string work alone, never asking the file system.
 * volumeLength finds a leading drive or share, which each routine keeps apart from the rest;
 * cleanPath does the normalising that joinPath and parentFolder rely on, and volumeText writes the
 * volume with the style's own separator.
 */
#include "platform/path.h"

#include <vector>

namespace korvel {
namespace {

bool isSeparator(PathStyle style, char c) {
    return c == '/' || (style == PathStyle::windows && c == '\\');
}

// Length of the leading volume: "C:" or "\\server\share" (windows only).
std::size_t volumeLength(PathStyle style, std::string_view path) {
    if (style != PathStyle::windows) return 0;
    if (path.size() >= 2 && path[1] == ':') {
        char d = path[0];
        if ((d >= 'a' && d <= 'z') || (d >= 'A' && d <= 'Z')) return 2;
    }
    // Two separators followed by a name start a share; a third separator or a dot after them does
    // not.
    if (path.size() >= 3 && isSeparator(style, path[0]) && isSeparator(style, path[1]) &&
        !isSeparator(style, path[2]) && path[2] != '.') {
        // \\server\share: the volume runs to the end of the share name
        std::size_t i = 2;
        while (i < path.size() && !isSeparator(style, path[i])) ++i;
        // "\\srv" with no share part: the whole path is the volume.
        if (i >= path.size()) return path.size();
        ++i;
        while (i < path.size() && !isSeparator(style, path[i])) ++i;
        // "\\srv\share\x" stops at the separator before x, giving 10.
        return i;
    }
    return 0;
}

std::string volumeText(PathStyle style, std::string_view volume) {
    std::string v(volume);
    for (char& c : v) {
        if (isSeparator(style, c)) c = separator(style);
    }
    return v;
}

}  // namespace

char separator(PathStyle style) {
    return style == PathStyle::windows ? '\\' : '/';
}

std::string cleanPath(PathStyle style, std::string_view path) {
    const std::size_t volLen = volumeLength(style, path);
    std::string out = volumeText(style, path.substr(0, volLen));
    std::string_view rest = path.substr(volLen);
    // Whether the path starts at the root of its volume: "C:\x" is rooted, "C:x" is not.
    const bool rooted = !rest.empty() && isSeparator(style, rest.front());

    std::vector<std::string_view> parts;
    std::size_t i = 0;
    while (i < rest.size()) {
        std::size_t j = i;
        while (j < rest.size() && !isSeparator(style, rest[j])) ++j;
        std::string_view part = rest.substr(i, j - i);
        if (part.empty() || part == ".") {
            // nothing
        } else if (part == "..") {
            // ".." cancels the last real element; with nothing to cancel it is dropped on a rooted
            // path and kept on a relative one, so "a/../../b" gives "../b" and "/../a" gives "/a".
            if (!parts.empty() && parts.back() != "..") {
                parts.pop_back();
            } else if (!rooted) {
                parts.push_back(part);
            }
        } else {
            parts.push_back(part);
        }
        i = j + 1;
    }

    if (rooted) out += separator(style);
    for (std::size_t k = 0; k < parts.size(); ++k) {
        if (k > 0) out += separator(style);
        out += parts[k];
    }
    // An empty relative remainder gives ".", so cleanPath of "C:" gives "C:.".
    if (parts.empty() && !rooted) out += '.';
    return out;
}

std::string joinPath(PathStyle style, std::initializer_list<std::string_view> elements) {
    std::string joined;
    bool any = false;
    for (std::string_view e : elements) {
        if (e.empty()) continue;
        if (any) joined += separator(style);
        joined += e;
        any = true;
    }
    // Elements are joined as text before cleaning, so "C:\a", "" and "..\b" give "C:\b".
    return any ? cleanPath(style, joined) : std::string();
}

std::string parentFolder(PathStyle style, std::string_view path) {
    const std::size_t volLen = volumeLength(style, path);
    std::size_t i = path.size();
    while (i > volLen && !isSeparator(style, path[i - 1])) --i;
    // The trailing separator is kept so that "/x" cleans to "/" rather than ".".
    std::string dir = cleanPath(style, path.substr(volLen, i - volLen));
    // "C:b.exe" leaves dir ".", dropped here so the result is "C:" rather than "C:.".
    if (dir == "." && volLen > 0) dir.clear();
    return volumeText(style, path.substr(0, volLen)) + dir;
}

bool isAbsolute(PathStyle style, std::string_view path) {
    if (style != PathStyle::windows) return !path.empty() && path.front() == '/';
    const std::size_t volLen = volumeLength(style, path);
    if (volLen == 0) return false;
    // A share always counts as absolute; a drive needs a separator after it, so "C:x" is not
    // absolute.
    if (path[1] != ':') return true;  // a share
    return path.size() > volLen && isSeparator(style, path[volLen]);
}

std::string fileName(PathStyle style, std::string_view path) {
    const std::size_t volLen = volumeLength(style, path);
    std::size_t i = path.size();
    while (i > volLen && !isSeparator(style, path[i - 1])) --i;
    return std::string(path.substr(i));
}

}  // namespace korvel
