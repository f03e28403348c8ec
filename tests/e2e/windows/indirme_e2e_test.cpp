// Downloads of an application window, on the real GTK window and WebKitGTK against the suite's
// HTTPS site (indirme_test.sh runs it there): a server attachment, a second one of the same name,
// a list the page makes itself, a data address with a download attribute, a page of a type the
// engine cannot show, a name with path parts, and an attachment the server breaks off. Checked by
// the files in the user's XDG download folder, by the notice the window shows and by what its
// buttons open with the user's default program (one that writes down what it was given).
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <set>
#include <sstream>
#include <stop_token>
#include <string>
#include <vector>

#include "platform/browser.h"
#include "platform/gtk/download_notice_gtk.h"
#include "platform/platform.h"
#include "webview/waiting.h"
#include "windows/pencere.h"

namespace korvel {
namespace {

using namespace std::chrono_literals;
using e2e::waitFor;
using gtk::kDownloadNoticeName;
using gtk::kDownloadNoticeTextName;
namespace fs = std::filesystem;

// Title of the question dialog shown before a downloaded file is opened; answer() finds that
// dialog by this title among the visible toplevels.
constexpr const char* kQuestionTitle = "İndirilen dosya";

// Reads in binary so contents compare byte for byte with what the site sent. A file that does not
// exist yet reads as "", so waitFor simply keeps polling it.
std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Names only, sorted by the set. The error_code overload makes a missing folder give an empty set
// instead of throwing.
std::set<std::string> filesIn(const fs::path& folder) {
    std::set<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// The result of `task` run on the window's thread.
template <typename Task>
auto onWindowThread(WebView& w, Task task) {
    // Blocks the caller until the window's loop has run the task. The references captured by the
    // lambda stay valid because get() does not return before set_value has run.
    std::promise<decltype(task())> result;
    w.Dispatch([&] { result.set_value(task()); });
    return result.get_future().get();
}

// Depth-first search by widget name that stops at the first match. Only the list returned by GTK
// is freed, not the widgets in it.
GtkWidget* findNamed(GtkWidget* widget, const char* name) {
    if (g_strcmp0(gtk_widget_get_name(widget), name) == 0) return widget;
    if (!GTK_IS_CONTAINER(widget)) return nullptr;
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    GtkWidget* found = nullptr;
    for (GList* c = children; c && !found; c = c->next) {
        found = findNamed(GTK_WIDGET(c->data), name);
    }
    g_list_free(children);
    return found;
}

// Only visible toplevels count, so a hidden window with the same title is passed over. The first
// match in GTK's list order wins.
GtkWidget* toplevelTitled(const char* title) {
    GList* windows = gtk_window_list_toplevels();
    GtkWidget* found = nullptr;
    for (GList* w = windows; w && !found; w = w->next) {
        if (gtk_widget_get_visible(GTK_WIDGET(w->data)) &&
            g_strcmp0(gtk_window_get_title(GTK_WINDOW(w->data)), title) == 0) {
            found = GTK_WIDGET(w->data);
        }
    }
    g_list_free(windows);
    return found;
}

// What the application window's download notice says ("" while none is shown).
std::string notice(WebView& w) {
    // The widgets are read inside the window's loop. "" covers three cases: no such window, no
    // notice box, or a box that is hidden.
    return onWindowThread(w, []() -> std::string {
        GtkWidget* window = toplevelTitled("ARVELO");
        GtkWidget* box = window ? findNamed(window, kDownloadNoticeName) : nullptr;
        if (!box || !gtk_widget_get_visible(box)) return "";
        return gtk_label_get_text(GTK_LABEL(findNamed(box, kDownloadNoticeTextName)));
    });
}

// Each call reads the whole site log again and needs an exact whole-line match, so it can be
// polled until the line appears.
bool logged(const std::string& line) {
    std::istringstream log(fileText(std::getenv("SUITE_SITE_LOG")));
    for (std::string l; std::getline(log, l);) {
        if (l == line) return true;
    }
    return false;
}

TEST(IndirmeE2E, EveryDownloadLandsInTheDownloadFolderWithANotice) {
    ASSERT_TRUE(std::getenv("SUITE_SITE_LOG")) << "run by indirme_test.sh";
    const fs::path home = std::getenv("HOME");
    const fs::path folder = home / "İndirilenler";
    fs::create_directories(home / ".config");
    // Points the XDG download folder at İndirilenler under HOME. With XDG_CONFIG_HOME and
    // XDG_DATA_HOME unset, the lookups fall back to HOME's .config and .local/share.
    std::ofstream(home / ".config" / "user-dirs.dirs")
        << "XDG_DOWNLOAD_DIR=\"$HOME/İndirilenler\"\n";
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("XDG_DATA_HOME");
    // The user's program for folders, documents and scripts writes down what it was given.
    const fs::path opened = home / "acilanlar";
    const fs::path recorder = home / "kaydet.sh";
    // Appends each argument as its own line, so `opened` lists what was opened, in order.
    // wasOpened and the final comparison rely on the trailing newline.
    std::ofstream(recorder) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >>'" << opened.string() << "'\n";
    fs::permissions(recorder, fs::perms::owner_all);
    fs::create_directories(home / ".local/share/applications");
    const std::string types =
        "inode/directory;application/pdf;application/x-shellscript;text/plain;";
    std::ofstream(home / ".local/share/applications/kaydet.desktop")
        << "[Desktop Entry]\nType=Application\nName=Kaydet\nExec=" << recorder.string()
        << " %f\nMimeType=" << types << "\n";
    // Makes kaydet.desktop the default program for the four types. The stream is closed before the
    // window starts, so the file is complete when it is read.
    std::ofstream mimeapps(home / ".config/mimeapps.list");
    mimeapps << "[Default Applications]\n";
    for (const char* type :
         {"inode/directory", "application/pdf", "application/x-shellscript", "text/plain"}) {
        mimeapps << type << "=kaydet.desktop\n";
    }
    mimeapps.close();

    // What a download cut off by a crash two minutes ago left: it keeps no name taken.
    fs::create_directories(folder);
    // Leftovers from an interrupted download: an empty temporary-name file and a partial
    // .wkdownload, dated two minutes back. The final file set expects both gone, and the first
    // attachment is still saved as plain rapor.pdf.
    std::ofstream(folder / "rapor.pdf.indiriliyor") << "";
    std::ofstream(folder / "rapor.pdf.indiriliyor.wkdownload") << "yarım";
    for (const char* left : {"rapor.pdf.indiriliyor", "rapor.pdf.indiriliyor.wkdownload"}) {
        fs::last_write_time(folder / left, fs::file_time_type::clock::now() - 2min);
    }

    char program[] = "korvel";
    char* argv[] = {program, nullptr};
    std::unique_ptr<System> sistem = makeSystem(1, argv);
    std::unique_ptr<WindowSystem> pencereler = makeWindowSystem("");
    std::unique_ptr<BrowserRuntime> tarayici = makeBrowserRuntime(*pencereler);
    PencereOrtami ortam{*sistem, *pencereler, *tarayici};

    // Every failed expectation is recorded by description rather than stopping the run. The list
    // is checked for emptiness once the window has closed.
    std::vector<std::string> missed;  // what the user did not get
    const auto expect = [&](bool ok, const std::string& what) {
        if (!ok) missed.push_back(what);
        return ok;
    };
    std::string question;
    auto user = [&](WebView& w, WindowHandle, std::stop_token) {
        const auto click = [&w](const std::string& id) {
            w.Dispatch([&w, id] { w.Eval("document.getElementById('" + id + "').click()"); });
        };
        // Clicks the page element, then requires both the exact file content and the notice text
        // for that name.
        const auto lands = [&](const std::string& id, const std::string& name,
                               const std::string& content) {
            click(id);
            expect(waitFor([&] { return fileText(folder / name) == content; }), name + " saved");
            expect(waitFor([&] { return notice(w) == name + " indirildi"; }),
                   "the notice of " + name + ", not " + notice(w));
        };
        const auto press = [&w](const char* button) {
            w.Dispatch([button] {
                GtkWidget* box = findNamed(toplevelTitled("ARVELO"), kDownloadNoticeName);
                gtk_button_clicked(GTK_BUTTON(findNamed(box, button)));
            });
        };
        // Without the page's ready line in the site log no later step can work, so the loop is
        // ended at once.
        if (!expect(waitFor([] { return logged("lms.korvel.com.tr /hazir"); }), "the page")) {
            w.Dispatch([&w] { w.Terminate(); });
            return;
        }
        lands("ek", "rapor.pdf", "ek:rapor.pdf");
        // The same attachment again: since rapor.pdf is taken, it lands as "rapor (2).pdf" with
        // identical content.
        lands("ek", "rapor (2).pdf", "ek:rapor.pdf");
        lands("aktar", "Maaş listesi.csv", "ad;fiyat\nÇay;12,50\n");
        if (const char* shots = std::getenv("KORVEL_SHOTS")) {
            e2e::commandOutput(std::string("import -window root '") + shots + "/indirme.png'");
        }
        lands("not", "not.txt", "ön not");
        lands("arsiv", "arsiv.bin", "arşiv");
        // The server breaks this attachment off, so only the notice is checked. The final file set
        // shows that no kesik.pdf is left behind.
        click("kesik");
        expect(waitFor([&] {
                   return notice(w) ==
                          "kesik.pdf — İndirme tamamlanamadı: sunucuyla bağlantı kesildi";
               }),
               "the notice of the broken-off download, not " + notice(w));
        // The content shows the server-side name carried "../../". The file still lands inside the
        // folder, as kur.sh.
        lands("kur", "kur.sh", "ek:../../kur.sh");

        // "Klasörü aç" opens the folder, "Aç" a document at once, a script only once the user
        // has said "Yine de aç".
        const auto answer = [&w](int response) {
            // Polls until the question dialog exists, then reads its text and answers it within
            // the same task on the window's thread. The text is returned so the two questions can
            // be compared.
            std::string asked;
            waitFor([&] {
                asked = onWindowThread(w, [response]() -> std::string {
                    GtkWidget* dialog = toplevelTitled(kQuestionTitle);
                    if (!dialog) return "";
                    gchar* text = nullptr;
                    g_object_get(dialog, "text", &text, nullptr);
                    std::string t = text ? text : "";
                    g_free(text);
                    gtk_dialog_response(GTK_DIALOG(dialog), response);
                    return t;
                });
                return !asked.empty();
            });
            return asked;
        };
        const auto wasOpened = [&](const fs::path& path) {
            return waitFor(
                [&] { return fileText(opened).find(path.string() + "\n") != std::string::npos; });
        };
        // The notice buttons act on the latest download, which at this point is kur.sh.
        press("klasoru-ac");
        expect(wasOpened(folder), "the folder opened");
        press("ac");
        question = answer(GTK_RESPONSE_CANCEL);
        press("ac");
        expect(answer(GTK_RESPONSE_ACCEPT) == question, "the same question again");
        expect(wasOpened(folder / "kur.sh"), "the script opened after Yine de aç");
        // After the cancelled first "ac", only the folder and the script were recorded, once each.
        expect(fileText(opened) == folder.string() + "\n" + (folder / "kur.sh").string() + "\n",
               "what was opened, once each: " + fileText(opened));

        // After this third rapor download, "ac" opens the PDF without any dialog.
        lands("ek", "rapor (3).pdf", "ek:rapor.pdf");
        press("ac");
        expect(wasOpened(folder / "rapor (3).pdf"), "the document opened at once");

        // A long download is written under a temporary name, and "Durdur" leaves nothing.
        click("buyuk");
        expect(waitFor([&] { return notice(w) == "buyuk.pdf indiriliyor…"; }),
               "the notice of the download under way, not " + notice(w));
        expect(waitFor([&] { return fs::exists(folder / "buyuk.pdf.indiriliyor"); }),
               "the temporary file");
        // Checked while the notice still reports the download as under way, so the final name must
        // not exist yet.
        expect(!fs::exists(folder / "buyuk.pdf"), "nothing under the final name while under way");
        press("durdur");
        expect(waitFor([&] {
                   return notice(w) == "buyuk.pdf — İndirme tamamlanamadı: indirme durduruldu";
               }),
               "the notice of the stopped download, not " + notice(w));
        w.Dispatch([&w] { w.Terminate(); });
    };
    // The checks below run once pencere has returned, after the user lambda has ended the loop
    // with Terminate.
    pencere(ortam, "lms", "https://lms.korvel.com.tr/", "ARVELO", 1280, 800, false, {}, user);

    EXPECT_EQ(missed, std::vector<std::string>{});
    // Exactly seven files: no .indiriliyor or .wkdownload leftovers, and nothing from kesik or
    // buyuk.
    EXPECT_EQ(filesIn(folder),
              (std::set<std::string>{"rapor.pdf", "rapor (2).pdf", "rapor (3).pdf",
                                     "Maaş listesi.csv", "not.txt", "arsiv.bin", "kur.sh"}));
    for (const std::string& name : filesIn(folder)) {
        // 0111 covers the owner, group and other execute bits. No download may have any of them,
        // kur.sh included.
        struct stat info {};
        ASSERT_EQ(::stat((folder / name).c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0111, 0u) << name << " is executable";
    }
    // This is the text read from the first, cancelled dialog. It is compared only after the window
    // is gone.
    EXPECT_EQ(question, "“kur.sh” bir program ya da betik: açılırsa bu bilgisayarda çalışır.");
}

}  // namespace
}  // namespace korvel
