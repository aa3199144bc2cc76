#pragma once

// A release host for the update tests: a tiny HTTP server on 127.0.0.1 that answers every request
// with one canned response, or, made silent, accepts connections and never answers.
#include "base/Juce.h"

#include <arpa/inet.h>
#include <atomic>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace elvane::test
{
class LoopbackFeed
{
public:
    /** A server that answers with `response` (a whole HTTP response); an empty one never answers. */
    explicit LoopbackFeed (std::string response = {}) : reply (std::move (response))
    {
        listener = ::socket (AF_INET, SOCK_STREAM, 0);
        sockaddr_in a {};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl (INADDR_LOOPBACK);
        a.sin_port = 0;
        socklen_t len = sizeof (a);
        if (listener < 0 || ::bind (listener, (sockaddr*) &a, sizeof (a)) != 0 || ::listen (listener, 8) != 0
            || ::getsockname (listener, (sockaddr*) &a, &len) != 0)
            return;
        portNumber = ntohs (a.sin_port);
        worker = std::thread ([this] { serve(); });
    }

    ~LoopbackFeed()
    {
        stop = true;
        if (worker.joinable())
            worker.join();
        for (int fd : held)
            ::close (fd);
        if (listener >= 0)
            ::close (listener);
    }

    /** A whole response with status `code` and `body`. */
    static std::string http (int code, const std::string& body)
    {
        return "HTTP/1.1 " + std::to_string (code) + " X\r\nContent-Type: application/json\r\nContent-Length: "
               + std::to_string (body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    }

    int port() const noexcept { return portNumber; }
    juce::String url (const juce::String& path = "/elvanist/latest.json") const
    {
        return "http://127.0.0.1:" + juce::String (portNumber) + path;
    }

    /** The requests received so far, each its head as sent. */
    std::vector<std::string> requests() const
    {
        std::lock_guard<std::mutex> lock (mutex);
        return received;
    }

private:
    void serve()
    {
        while (!stop)
        {
            pollfd p { listener, POLLIN, 0 };
            if (::poll (&p, 1, 20) <= 0)
                continue;
            const int fd = ::accept (listener, nullptr, nullptr);
            if (fd < 0)
                continue;
            const auto head = readHead (fd);
            {
                std::lock_guard<std::mutex> lock (mutex);
                received.push_back (head);
            }
            if (reply.empty())
            {
                held.push_back (fd); // open and silent until the server goes
                continue;
            }
            for (size_t done = 0; done < reply.size();)
            {
                const auto n = ::write (fd, reply.data() + done, reply.size() - done);
                if (n <= 0)
                    break;
                done += (size_t) n;
            }
            ::close (fd);
        }
    }

    std::string readHead (int fd)
    {
        std::string head;
        char buffer[1024];
        while (head.find ("\r\n\r\n") == std::string::npos && !stop)
        {
            pollfd p { fd, POLLIN, 0 };
            if (::poll (&p, 1, 2000) <= 0)
                break;
            const auto n = ::read (fd, buffer, sizeof (buffer));
            if (n <= 0)
                break;
            head.append (buffer, (size_t) n);
        }
        return head;
    }

    std::string reply;
    int listener = -1, portNumber = 0;
    std::atomic<bool> stop { false };
    std::thread worker;
    std::vector<int> held; // the worker's only
    mutable std::mutex mutex;
    std::vector<std::string> received;
};
} // namespace elvane::test
