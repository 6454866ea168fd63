// Gives up what a decoder process gives up, then tries what it must no longer do and what it
// still must, one line each ("open-elsewhere denied"): for DecoderSandboxTest, which reads the
// lines. A process of its own, with one thread, as the decoder is when it confines itself.
//
//   decoder-sandbox-probe FILE_ELSEWHERE FOLDER_ELSEWHERE

#include <QDir>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "movie/decoder/DecoderSandbox.h"

namespace {

void say(const char* what, bool done) {
    std::printf("%s %s\n", what, done ? "done" : "denied");
}

bool opens(const char* path, int flags) {
    const int fd = ::open(path, flags | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 3)
        return 2;
    const pid_t parent = ::getppid();
    const DecoderSandbox::Confinement confinement =
        DecoderSandbox::confine(DecoderSandbox::allowedFor({}, {}, QDir::homePath(), QString()));
    std::printf("landlock %d\nseccomp %d\n", confinement.landlock, confinement.seccomp ? 1 : 0);
    say("open-elsewhere", opens(argv[1], O_RDONLY));
    say("create-elsewhere",
        opens(QByteArray(argv[2]).append("/neu.txt").constData(), O_WRONLY | O_CREAT));
    say("open-library", opens("/usr/lib", O_RDONLY | O_DIRECTORY));
    const int inet = ::socket(AF_INET, SOCK_STREAM, 0);
    say("socket-inet", inet >= 0);
    const int inet6 = ::socket(AF_INET6, SOCK_DGRAM, 0);
    say("socket-inet6", inet6 >= 0);
    const int local = ::socket(AF_UNIX, SOCK_STREAM, 0);
    say("socket-local", local >= 0);
    // An abstract socket outside the process (an X server's, a session bus's) is not reached.
    sockaddr_un abstract{};
    abstract.sun_family = AF_UNIX;
    const char name[] = "\0chor-probe-abstract";
    std::memcpy(abstract.sun_path, name, sizeof(name));
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    say("socket-abstract-own",
        listener >= 0 &&
            ::bind(listener, reinterpret_cast<sockaddr*>(&abstract),
                   socklen_t(offsetof(sockaddr_un, sun_path) + sizeof(name) - 1)) == 0);
    char* const args[] = {const_cast<char*>("/bin/true"), nullptr};
    ::execv("/bin/true", args);
    say("exec", false);
    const pid_t child = ::fork();
    if (child == 0)
        _exit(0);
    if (child > 0)
        ::waitpid(child, nullptr, 0);
    say("fork", child >= 0);
    bool threaded = false;
    std::thread([&threaded] { threaded = true; }).join();
    say("thread", threaded);
    say("signal-parent", ::kill(parent, 0) == 0);
    return 0;
}
