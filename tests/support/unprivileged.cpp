/*
 * Runs a callback with reduced rights and returns its text. When the process is already
 * unprivileged, the callback runs in place. As root, a forked child switches to the user "nobody",
 * runs the callback and sends its text back over a pipe. The parent collects that text and waits
 * for the child.
 */
#include "support/unprivileged.h"

#ifndef _WIN32
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace tarvik::test {

UnprivilegedRun runUnprivileged(const std::function<std::string()>& body) {
    UnprivilegedRun run;
#ifdef _WIN32
    (void)body;
    run.skipped = "file permissions of this kind are tested on POSIX systems only";
#else
    if (::geteuid() != 0) {
        run.result = body();
        return run;
    }
    const passwd* nobody = ::getpwnam("nobody");
    // A "nobody" mapped to uid 0 would not give up any rights, so that case is treated as
    // unavailable.
    if (!nobody || nobody->pw_uid == 0) {
        run.skipped = "the tests run as root and there is no user \"nobody\" to run this part as";
        return run;
    }
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    int channel[2];
    if (::pipe(channel) != 0) {
        run.skipped = "no pipe to the unprivileged process";
        return run;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        run.skipped = "the unprivileged process could not be started";
        return run;
    }
    if (child == 0) {
        ::close(channel[0]);
        std::string text;
        // Supplementary groups and the gid must be dropped before setuid, since the process can no
        // longer change them afterwards.
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
            text = "could not become the user nobody";
        else
            text = body();
        const char* p = text.data();
        std::size_t left = text.size();
        // Handles partial writes. On a write error it stops, so the parent sees a truncated text.
        while (left > 0) {
            const ssize_t n = ::write(channel[1], p, left);
            if (n <= 0) break;
            p += n;
            left -= static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(channel[1]);
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(channel[0], buffer, sizeof buffer);
        if (n <= 0) break;
        run.result.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Appending the note makes the result non-empty, so an abnormal end reads as failure.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        run.result += " (the unprivileged process did not end normally)";
#endif
    return run;
}

}  // namespace tarvik::test
