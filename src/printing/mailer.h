#pragma once
// The system's mail transfer agent through its sendmail interface: the message on its standard input,
// the recipients read from the message's own headers (-t), a lone dot not taken for the end (-oi). The
// program is started directly with its arguments as a list, never through a shell, and holds no
// password: the agent already knows how to reach the league's mail server.
#include <string>
#include <string_view>

namespace veltro {

class Mailer {
public:
    virtual ~Mailer() = default;
    // Hands the message over; returns "" when the agent took it, or why not in plain words.
    virtual std::string send(std::string_view message) = 0;
};

// The seconds an agent is given to take a message and end, unless the run says otherwise.
inline constexpr int defaultMailSeconds = 60;

class SendmailProgram : public Mailer {
public:
    // An agent still running after `seconds` (stuck on a server that never answers) is ended, with
    // whatever it started, and the message counts as not sent: the league's folder is not held for ever.
    explicit SendmailProgram(std::string path, int seconds = defaultMailSeconds)
        : path_(std::move(path)), seconds_(seconds) {}
    std::string send(std::string_view message) override;

private:
    std::string path_;
    int seconds_;
};

}  // namespace veltro
