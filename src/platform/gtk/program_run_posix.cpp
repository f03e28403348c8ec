#include <glib.h>
#include <sys/wait.h>

#include "platform/program_run.h"

namespace korvel {

Result<ProcessEnd> runToEnd(std::string_view program, const std::vector<std::string>& args) {
    std::vector<std::string> texts{std::string(program)};
    texts.insert(texts.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& text : texts) argv.push_back(text.data());
    argv.push_back(nullptr);
    GError* error = nullptr;
    int status = 0;
    if (!g_spawn_sync(nullptr, argv.data(), nullptr, G_SPAWN_CHILD_INHERITS_STDIN, nullptr, nullptr,
                      nullptr, nullptr, &status, &error)) {
        Error failure = fail(ErrorKind::unavailable, std::string(program) + ": " +
                                                         (error ? error->message : "not started"));
        if (error) g_error_free(error);
        return failure;
    }
    if (WIFSIGNALED(status)) return ProcessEnd{0, WTERMSIG(status)};
    return ProcessEnd{static_cast<unsigned long>(WEXITSTATUS(status)), 0};
}

}  // namespace korvel
