// Pure path text work with the joining rules of either platform, usable on any machine.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace korvel {

// windows: "\" joins, "/" is read as a separator too, a drive ("C:") or a share ("\\srv\x")
// leads the path. posix: "/" only.
enum class PathStyle { windows, posix };

char separator(PathStyle style);

// Normalised form: one separator between elements, no "." elements, ".." resolved where it can be
// (dropped at the root, kept at the start of a relative path). An empty path gives ".".
std::string cleanPath(PathStyle style, std::string_view path);

// Joins the non-empty elements and normalises the result. Joining onto an empty first element gives
// a relative path; when every element is empty the result is empty.
std::string joinPath(PathStyle style, std::initializer_list<std::string_view> elements);

// The folder part of a path, normalised ("C:\a\b.exe" gives "C:\a", "b.exe" gives ".").
std::string parentFolder(PathStyle style, std::string_view path);

// True for a path that does not depend on a current folder or drive: "/x" (posix); "C:\x" or
// "\\srv\share\x" (windows).
bool isAbsolute(PathStyle style, std::string_view path);

// The last element of a path ("C:\a\b.exe" gives "b.exe").
std::string fileName(PathStyle style, std::string_view path);

}  // namespace korvel
