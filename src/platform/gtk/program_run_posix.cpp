/*
 * Runs an external program and waits for it to end. runToEnd hands the child to g_spawn_sync with
 * standard input inherited, and reports its exit code or the signal that ended it. runForOutput
 * forks the child itself with its standard output on a pipe and reads until end of file or a
 * deadline. It then waits within the same deadline and kills the child once time runs out. It
 * succeeds only on exit code 0, giving the collected output.
 */
#include <fcntl.h>
#include <glib.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "platform/program_run.h"

namespace korvel {

// No search flag is given, so `program` is used as a path, not looked up.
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
    // A child ended by a signal gives code 0 and the signal number, e.g. {0, 9} for SIGKILL.
    if (WIFSIGNALED(status)) return ProcessEnd{0, WTERMSIG(status)};
    return ProcessEnd{static_cast<unsigned long>(WEXITSTATUS(status)), 0};
}

Result<std::string> runForOutput(std::string_view program, const std::vector<std::string>& args,
                                 int timeoutMs) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    const auto remainingMs = [&] {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        return static_cast<int>(std::max<long long>(0, left.count()));
    };
    std::vector<std::string> texts{std::string(program)};
    texts.insert(texts.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& text : texts) argv.push_back(text.data());
    argv.push_back(nullptr);

    int pipe[2];
    // Both ends are close-on-exec; dup2 makes a copy without that flag, so only standard output
    // survives the exec.
    if (pipe2(pipe, O_CLOEXEC) != 0) return fail(ErrorKind::io, "pipe: " + std::string(program));
    const pid_t child = fork();
    if (child < 0) {
        close(pipe[0]);
        close(pipe[1]);
        return fail(ErrorKind::io, "fork: " + std::string(program));
    }
    if (child == 0) {
        dup2(pipe[1], STDOUT_FILENO);
        execv(argv[0], argv.data());
        // Keeps a child whose exec failed from running the parent's code; 127 is nonzero, so it
        // ends as a failure.
        _exit(127);
    }
    // The parent closes its write end, so read sees end of file once the child closes its output.
    close(pipe[1]);

    std::string output;
    bool open = true;
    while (open && remainingMs() > 0) {
        pollfd readable{pipe[0], POLLIN, 0};
        if (poll(&readable, 1, remainingMs()) <= 0) continue;
        char buffer[4096];
        const ssize_t read = ::read(pipe[0], buffer, sizeof buffer);
        if (read > 0) {
            output.append(buffer, static_cast<std::size_t>(read));
        } else if (read == 0 || errno != EINTR) {
            open = false;
        }
    }
    close(pipe[0]);
    int status = 0;
    pid_t ended = 0;
    // Polls every 10 ms instead of blocking, so the wait also ends at the deadline.
    while ((ended = waitpid(child, &status, WNOHANG)) == 0 && remainingMs() > 0) {
        poll(nullptr, 0, 10);
    }
    // The child is killed and reaped when it is still running at the deadline; the message shows
    // whole seconds, e.g. 2 for 2500 ms.
    if (ended != child) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        return fail(ErrorKind::io, std::string(program) + " " + std::to_string(timeoutMs / 1000) +
                                       " saniyede bitmedi");
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return fail(ErrorKind::io, std::string(program) + " başarısız bitti");
    }
    return output;
}

}  // namespace korvel
