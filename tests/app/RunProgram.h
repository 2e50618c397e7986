/*
 * Forks a child whose stdout and stderr go into two pipes, then reads both in one poll loop, so
 * neither pipe can fill up and stall the child while the other is being read. The loop ends when
 * both pipes close or time runs out; the child is then reaped and its result returned.
 */
#pragma once
// Runs the eggspin program as a child with a given environment, collecting its output,
// and kills it if it has not ended by a deadline.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

namespace eggspin::test {

struct ProgramRun {
    bool timedOut = false;
    int exitCode = -1;  // -1 when it did not exit by itself
    std::string out, err;
};

inline ProgramRun RunProgram(const std::vector<std::string>& args, const std::vector<std::string>& env,
                             std::chrono::milliseconds deadline) {
    ProgramRun run;
    int out[2], err[2];
    // Close-on-exec keeps the pipe's own descriptors out of the new program; the dup2 copies lack
    // the flag and survive.
    if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) return run;
    std::vector<char*> argv, envp;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        // No PATH search is made, and env replaces the whole environment. execve returns only on
        // failure, which shows as exit code 127.
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    // While the parent held a write end, read would never report the end of output.
    close(out[1]);
    close(err[1]);
    const auto end = std::chrono::steady_clock::now() + deadline;
    int open = 2;
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    while (open > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            run.timedOut = true;
            break;
        }
        // A timeout or an interrupted poll goes round again, and the time left is worked out
        // afresh.
        if (poll(fds, 2, static_cast<int>(left.count())) <= 0) continue;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
            char buffer[4096];
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                (i == 0 ? run.out : run.err).append(buffer, static_cast<size_t>(n));
            } else {
                close(fds[i].fd);
                // poll ignores a negative descriptor, and the cleanup below skips it.
                fds[i].fd = -1;
                --open;
            }
        }
    }
    // Must come before waitpid, which would otherwise wait for a child that is still running.
    if (run.timedOut) kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    for (const auto& f : fds)
        if (f.fd >= 0) close(f.fd);
    if (!run.timedOut && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    return run;
}

}  // namespace eggspin::test
