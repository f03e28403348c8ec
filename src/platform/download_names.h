// Where a downloaded file goes and under which name, on every platform: the rules alone, without
// touching the disk.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace korvel {

// The name a server or page gives, made safe to save under on Windows and Linux: only its last
// path part, no control or direction-changing characters, none of the characters Windows
// refuses, no leading or trailing dots and spaces, no device name Windows reserves ("CON",
// "lpt1.txt" become "_CON", "_lpt1.txt"), at most 200 bytes of whole characters with the
// extension kept. What is left of an empty or hostile name is "indirme".
std::string cleanDownloadName(std::string_view suggested);

// "rapor.pdf" as the n-th of its name: "rapor (2).pdf"; n = 1 gives the name itself.
std::string numberedDownloadName(std::string_view name, int n);

// The first of "name", "name (2)", … for which `taken` answers false; `taken` is asked about
// the final name and says whether it (or a download under way to it) is there.
std::string freeDownloadName(std::string_view name,
                             const std::function<bool(const std::string&)>& taken);

// The name a download is written under until it is complete.
std::string partialDownloadName(std::string_view name);

// The user's download folder on Linux: the XDG one, unless none is set or it is the home folder
// itself (the way the user switches it off), then "Downloads" in the home folder.
std::string linuxDownloadFolder(std::string_view xdgDownload, std::string_view home);

// Whether opening a file of this name starts a program or script rather than showing a document.
bool downloadRunsAsProgram(std::string_view name);

// Why a download did not complete.
enum class DownloadFailure { connection, cancelled, disk, other };

// The notice of a failed download: "İndirme tamamlanamadı: <reason>".
std::string downloadFailureText(DownloadFailure failure);

}  // namespace korvel
