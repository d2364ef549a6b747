// A small FTP server for tests, on 127.0.0.1 only, that follows a script: what it greets
// with, how it answers each command, whether it offers passive mode, what data it sends
// and how a transfer ends. It records every command line it receives.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tarvex::test {

struct FtpScript {
    // Sent in pieces, a short pause between them.
    std::vector<std::string> greeting = {"220 Test server ready\r\n"};
    // Replies that replace the usual one, by verb ("PASS", "RETR", …).
    std::map<std::string, std::string> replies;
    bool passive = true;
    std::map<std::string, std::string> files;   // path -> content
    std::string sizeOverride;                   // e.g. "213 99999\r\n"
    std::size_t sendBytes = std::string::npos;  // send only this much of the file
    bool silentAfterRetr = false;               // answer 150 and then nothing at all
    bool connectBack = true;                    // false: accept PORT but never connect
    std::string finalReply = "226 Transfer complete\r\n";
};

class ScriptedFtpServer {
public:
    explicit ScriptedFtpServer(FtpScript script);
    ~ScriptedFtpServer();

    int port() const { return m_port; }
    std::string Address(const std::string& path = "/") const;
    std::vector<std::string> Commands() const;  // without line ends, in order

private:
    void Serve();
    void Session(int control);
    void Reply(int control, const std::string& text);
    int DataConnection();

    FtpScript m_script;
    int m_listener = -1;
    int m_port = 0;
    int m_passiveListener = -1;
    int m_activeData = -1;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    std::vector<std::string> m_commands;
    std::thread m_thread;
};

}  // namespace tarvex::test
