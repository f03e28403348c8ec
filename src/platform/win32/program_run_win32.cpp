#include "platform/program_run.h"
#include "platform/win32/process_start.h"

namespace korvel {

Result<ProcessEnd> runToEnd(std::string_view program, const std::vector<std::string>& args) {
    Result<unsigned long> status =
        win32::startProcess(program, args, win32::StartOptions{.hidden = false, .wait = true});
    if (!status) return status.error();
    return ProcessEnd{*status, 0};
}

}  // namespace korvel
