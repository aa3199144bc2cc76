/*
 * Passes a command line between two launches over a Unix stream socket. The later launch calls
 * handOver, which connects, checks the peer's user, sends the bytes and shuts down its writing
 * side, so the receiver sees the end of the message. In the running instance a Listener thread
 * accepts one client at a time, collects the bytes and posts the text to the message thread.
 * handOver must be tried before a SingleInstance is constructed, because opening the listener
 * removes whatever socket file lies on the path.
 */
#include "app/SingleInstance.h"

#include "base/Environment.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace elvane
{
namespace
{
// Limit for one command line, 262144 bytes; a longer one is dropped whole, not cut.
constexpr size_t maxMessage = 256 * 1024;

bool fillAddress (const juce::File& socket, sockaddr_un& addr)
{
    std::memset (&addr, 0, sizeof (addr));
    addr.sun_family = AF_UNIX;
    const auto path = socket.getFullPathName().toStdString();
    // The path must be shorter than sun_path, so that at least one zero byte from the memset is
    // left to end it.
    if (path.size() >= sizeof (addr.sun_path))
        return false;
    std::memcpy (addr.sun_path, path.c_str(), path.size());
    return true;
}

/** The socket's folder must be ours and closed to others; one of ours left open is closed. */
bool prepareFolder (const juce::File& dir)
{
    const auto path = dir.getFullPathName().toRawUTF8();
    ::mkdir (path, 0700);
    struct stat st
    {
    };
    // lstat does not follow links, so a symbolic link in the folder's place is refused even if it
    // leads to a folder of ours.
    if (::lstat (path, &st) != 0 || !S_ISDIR (st.st_mode) || st.st_uid != ::getuid())
        return false;
    // 077 covers the group and other bits: mode 0755 leaves 055 and is tightened to 0700, while
    // 0700 leaves 0 and needs no chmod.
    if ((st.st_mode & 077) != 0 && ::chmod (path, 0700) != 0)
        return false;
    return true;
}

bool peerIsSameUser (int fd)
{
    ucred cred {};
    socklen_t len = sizeof (cred);
    // The kernel supplies the peer's user id, so the other process cannot state its own. A failed
    // query counts as a different user.
    return ::getsockopt (fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == ::getuid();
}
} // namespace

juce::File SingleInstance::socketPath()
{
    // A relative or missing runtime folder falls through to /tmp, where the user id keeps users
    // apart: user 1000 gets elvanist-1000. Both launches must arrive at the same path to meet.
    if (const auto runtime = Environment::read().runtimeDir; juce::File::isAbsolutePath (runtime))
    {
        const juce::File dir (runtime);
        if (dir.isDirectory())
            return dir.getChildFile ("elvanist.sock");
    }
    return juce::File ("/tmp")
        .getChildFile ("elvanist-" + juce::String ((int) ::getuid()))
        .getChildFile ("instance.sock");
}

bool SingleInstance::handOver (const juce::String& commandLine, const juce::File& socket)
{
    sockaddr_un addr;
    if (!fillAddress (socket, addr))
        return false;
    const int fd = ::socket (AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // The peer is checked before anything is sent, so the command line goes only to a process of
    // the same user.
    bool ok = ::connect (fd, reinterpret_cast<sockaddr*> (&addr), sizeof (addr)) == 0 && peerIsSameUser (fd);
    if (ok)
    {
        const auto bytes = commandLine.toStdString();
        size_t sent = 0;
        while (ok && sent < bytes.size())
        {
            // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed
            // peer into an error return instead of a SIGPIPE that would end the process.
            const auto n = ::send (fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR)
                continue;
            ok = n > 0;
            if (ok)
                sent += (size_t) n;
        }
        ::shutdown (fd, SHUT_WR);
        // Wait for the running instance to close its side, so the hand-over is known to have arrived.
        char c;
        pollfd p { fd, POLLIN, 0 };
        if (ok && ::poll (&p, 1, 2000) > 0)
            (void) ::recv (fd, &c, 1, 0);
    }
    ::close (fd);
    return ok;
}

struct SingleInstance::Listener : juce::Thread
{
    Listener (std::function<void (const juce::String&)> cb, const juce::File& s)
        : juce::Thread ("Elvanist instance"), received (std::move (cb)), socket (s)
    {
    }

    ~Listener() override
    {
        // Order matters: the exit flag is set before the pipe byte wakes poll, so the thread sees
        // it on its next loop test, and the descriptors are closed only after stopThread because
        // the thread polls them.
        signalThreadShouldExit();
        if (wakeWrite >= 0)
            (void) ::write (wakeWrite, "x", 1);
        stopThread (2000);
        if (fd >= 0)
        {
            ::close (fd);
            ::unlink (socket.getFullPathName().toRawUTF8());
        }
        for (int f : { wakeRead, wakeWrite })
            if (f >= 0)
                ::close (f);
        alive->store (false);
    }

    bool open()
    {
        if (!prepareFolder (socket.getParentDirectory()))
            return false; // someone else's folder: run without taking over second launches
        sockaddr_un addr;
        if (!fillAddress (socket, addr))
            return false;
        // Nobody answered on the path (handOver failed first), so whatever lies there is stale.
        ::unlink (socket.getFullPathName().toRawUTF8());
        fd = ::socket (AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return false;
        // bind creates the socket file under the umask, so 077 keeps it closed to others from the
        // start. The mask belongs to the whole process and is put back right away.
        const auto oldMask = ::umask (077);
        const bool bound = ::bind (fd, reinterpret_cast<sockaddr*> (&addr), sizeof (addr)) == 0;
        ::umask (oldMask);
        if (!bound || ::listen (fd, 4) != 0)
        {
            ::close (fd);
            // Reset so that the destructor neither closes the descriptor a second time nor unlinks
            // the path.
            fd = -1;
            return false;
        }
        int pipeFds[2];
        // Without the pipe the listener still works: run then polls the socket alone and notices
        // an exit request within its 500 ms timeout.
        if (::pipe2 (pipeFds, O_CLOEXEC) == 0)
        {
            wakeRead = pipeFds[0];
            wakeWrite = pipeFds[1];
        }
        startThread();
        return true;
    }

    void run() override
    {
        while (!threadShouldExit())
        {
            pollfd p[2] = { { fd, POLLIN, 0 }, { wakeRead, POLLIN, 0 } };
            // A timeout, an error or a wake byte alone all lead back to the exit test; only a
            // waiting connection goes on to accept.
            if (::poll (p, wakeRead >= 0 ? 2 : 1, 500) <= 0 || (p[0].revents & POLLIN) == 0)
                continue;
            const int client = ::accept4 (fd, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                continue;
            if (peerIsSameUser (client))
            {
                std::string bytes;
                char buffer[4096];
                for (;;)
                {
                    pollfd c { client, POLLIN, 0 };
                    if (::poll (&c, 1, 2000) <= 0)
                        break;
                    const auto n = ::recv (client, buffer, sizeof (buffer), 0);
                    // Zero means the sender has shut down its side, which is the normal end of a
                    // message.
                    if (n <= 0)
                        break;
                    bytes.append (buffer, (size_t) n);
                    if (bytes.size() > maxMessage)
                        break;
                }
                if (bytes.size() <= maxMessage)
                {
                    auto text = juce::String::fromUTF8 (bytes.data(), (int) bytes.size());
                    // Copies, because the posted callback may run after the Listener is gone; it
                    // then finds the shared flag false and does nothing.
                    auto flag = alive;
                    auto cb = received;
                    juce::MessageManager::callAsync (
                        [flag, cb, text]
                        {
                            if (flag->load() && cb)
                                cb (text);
                        });
                }
            }
            ::close (client);
        }
    }

    std::function<void (const juce::String&)> received;
    juce::File socket;
    int fd = -1, wakeRead = -1, wakeWrite = -1;
    std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>> (true);
};

SingleInstance::SingleInstance (std::function<void (const juce::String&)> received, const juce::File& socket)
    : listener (std::make_unique<Listener> (std::move (received), socket))
{
    // A listener that cannot open is dropped, and isListening then returns false.
    if (!listener->open())
        listener.reset();
}

// Defined here because unique_ptr needs the complete Listener type to delete it, and the header
// only declares it.
SingleInstance::~SingleInstance() = default;

bool SingleInstance::isListening() const { return listener != nullptr; }
} // namespace elvane
