// A one-thread HTTP server on 127.0.0.1 for end-to-end tests: answers every GET with the same
// page (a path may get another page the first time it is asked for) and remembers the paths it
// was asked for.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace korvel::e2e {

class LocalServer {
public:
    explicit LocalServer(std::string page) : page_(std::move(page)) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        listen(listener_, 8);
        thread_ = std::thread([this] { serve(); });
    }
    ~LocalServer() {
        stopping_ = true;
        shutdown(listener_, SHUT_RDWR);
        close(listener_);
        thread_.join();
    }

    std::string address(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // The first request of `path` gets `page` instead of the common one.
    void firstAnswer(const std::string& path, std::string page) {
        std::lock_guard guard(mutex_);
        firstAnswers_[path] = std::move(page);
    }
    // How many requests of `path` there were.
    int count(const std::string& path) const {
        std::lock_guard guard(mutex_);
        int n = 0;
        for (const auto& p : paths_) n += p == path ? 1 : 0;
        return n;
    }
    // How many requests of paths beginning with `prefix` there were.
    int countStartingWith(const std::string& prefix) const {
        std::lock_guard guard(mutex_);
        int n = 0;
        for (const auto& p : paths_) n += p.starts_with(prefix) ? 1 : 0;
        return n;
    }
    bool requested(const std::string& path) const {
        std::lock_guard guard(mutex_);
        for (const auto& p : paths_) {
            if (p == path) return true;
        }
        return false;
    }
    // The path of the first request that begins with `prefix`, or "".
    std::string pathStartingWith(const std::string& prefix) const {
        std::lock_guard guard(mutex_);
        for (const auto& p : paths_) {
            if (p.starts_with(prefix)) return p;
        }
        return {};
    }

private:
    void serve() {
        while (!stopping_) {
            int client = accept(listener_, nullptr, nullptr);
            if (client < 0) return;
            // the engine may open a connection ahead and send nothing on it
            timeval wait{2, 0};
            setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
            char buffer[4096];
            const ssize_t got = recv(client, buffer, sizeof buffer - 1, 0);
            std::string request(buffer, got > 0 ? static_cast<std::size_t>(got) : 0);
            const auto start = request.find(' ') + 1;
            std::string page = page_;
            {
                std::lock_guard guard(mutex_);
                const std::string path = request.substr(start, request.find(' ', start) - start);
                paths_.push_back(path);
                if (auto first = firstAnswers_.find(path); first != firstAnswers_.end()) {
                    page = std::move(first->second);
                    firstAnswers_.erase(first);
                }
            }
            const std::string answer =
                "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\n"
                "Content-Length: " +
                std::to_string(page.size()) + "\r\nConnection: close\r\n\r\n" + page;
            send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
            close(client);
        }
    }

    std::string page_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<std::string> paths_;
    std::map<std::string, std::string> firstAnswers_;
};

}  // namespace korvel::e2e
