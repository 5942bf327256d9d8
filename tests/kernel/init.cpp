// SPDX-License-Identifier: 0BSD
// PID 1 of a test machine.  First checks what a division by zero does in
// PID 1 itself (the kernel shields it from signals at their default action),
// then runs each test of the suite in a process of its own, as CTest does
// elsewhere, and each program in /extra, and powers the machine off.  It reports each the way
// every test here reports: by its exit status, one line "init: STATUS WHAT"
// each (128 + the signal for one that a signal ended), and "init: end" when
// all have run; boot.cmake reads those, and the "figure: " lines.
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/mount.h>
#include <sys/reboot.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "as_pid1.h"

namespace {

const char kProgram[] = "/aeabi_ldiv0_tests";
char **environment;

void console()
{
    mkdir("/dev", 0755);
    mount("devtmpfs", "/dev", "devtmpfs", 0, nullptr);
    const int fd = open("/dev/console", O_RDWR);
    if (fd < 0)
        return;
    dup2(fd, 0);
    dup2(fd, 1);
    dup2(fd, 2);
    if (fd > 2)
        close(fd);
}

// Runs `program` with `arguments` and, before the environment, `variables`.
// What it writes to file descriptor `capture` (1 or 2) goes to `captured`,
// when that is not null.  Returns the wait status.
int run(const std::string &program, const std::vector<std::string> &arguments,
        const std::vector<std::string> &variables = {}, int capture = -1,
        std::string *captured = nullptr)
{
    int pipe_ends[2] = {-1, -1};
    if (captured != nullptr && pipe(pipe_ends) != 0)
        return -1;
    fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        if (captured != nullptr) {
            close(pipe_ends[0]);
            dup2(pipe_ends[1], capture);
        }
        std::vector<char *> argv = {const_cast<char *>(program.c_str())};
        for (const std::string &argument : arguments)
            argv.push_back(const_cast<char *>(argument.c_str()));
        argv.push_back(nullptr);
        std::vector<char *> envp;
        for (const std::string &variable : variables)
            envp.push_back(const_cast<char *>(variable.c_str()));
        for (char **variable = environment; *variable != nullptr; ++variable)
            envp.push_back(*variable);
        envp.push_back(nullptr);
        execve(program.c_str(), argv.data(), envp.data());
        printf("cannot run %s: %s\n", program.c_str(), strerror(errno));
        _exit(127);
    }
    if (captured != nullptr) {
        close(pipe_ends[1]);
        char buffer[4096];
        ssize_t got;
        while ((got = read(pipe_ends[0], buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR))
            if (got > 0)
                captured->append(buffer, static_cast<size_t>(got));
        close(pipe_ends[0]);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

// "Suite." lines, each followed by "  Test" lines (with a "  # GetParam()"
// note for parameterised ones).
std::vector<std::string> list_tests()
{
    std::string text;
    run(kProgram, {"--gtest_list_tests"}, {}, 1, &text);

    std::vector<std::string> tests;
    std::string suite;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (line.empty())
            continue;
        if (line[0] != ' ') {
            suite = line.back() == '.' ? line : "";
        } else if (!suite.empty() && line.compare(0, 2, "  ") == 0) {
            line = line.substr(2, line.find(' ', 2) - 2);
            tests.push_back(suite + line);
        }
    }
    return tests;
}

// The exit status of a wait status, as a shell gives it.
int exit_status(int wait_status)
{
    return WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status);
}

void report(int status, const std::string &what) { printf("init: %d %s\n", status, what.c_str()); }


}  // namespace

int main(int, char **, char **env)
{
    environment = env;
    console();
    mkdir("/proc", 0555);
    mount("proc", "/proc", "proc", 0, nullptr);
    mkdir("/tmp", 01777);  // death tests capture the child's stderr there
    mount("tmpfs", "/tmp", "tmpfs", 0, nullptr);

    struct utsname machine;
    uname(&machine);
    printf("figure: kernel %s %s %s %s\n", machine.sysname, machine.release, machine.version,
           machine.machine);

    report(ldiv0_test::check_as_pid1() == 0 ? 0 : 1, "as PID 1");
    for (const std::string &test : list_tests())
        report(exit_status(run(kProgram, {"--gtest_filter=" + test, "--gtest_color=no"})), "suite " + test);
    // Programs of other C libraries, each a check of its own.
    if (DIR *folder = opendir("/extra")) {
        while (const struct dirent *entry = readdir(folder)) {
            if (entry->d_name[0] == '.')
                continue;
            const std::string path = std::string("/extra/") + entry->d_name;
            report(exit_status(run(path, {})), "extra " + path);
        }
        closedir(folder);
    }
    printf("init: end\n");
    fflush(stdout);
    sync();
    reboot(RB_POWER_OFF);
    return 0;
}
