#pragma once
// The system's mail transfer agent through its sendmail interface: the message on its standard input,
// the recipients read from the message's own headers (-t), a lone dot not taken for the end (-oi). The
// program is started directly with its arguments as a list, never through a shell, and holds no
// password: the agent already knows how to reach the league's mail server.
#include <filesystem>
#include <string>
#include <string_view>

namespace veltro {

class Mailer {
public:
    virtual ~Mailer() = default;
    // Hands the message over; returns "" when the agent took it, or why not in plain words.
    virtual std::string send(std::string_view message) = 0;
    // What the secretary must know of where accepted mail goes (a mail system that delivers only on
    // this machine), or "".
    virtual std::string deliveryNote() const { return {}; }
};

// The seconds an agent is given to take a message and end, unless the run says otherwise.
inline constexpr int defaultMailSeconds = 60;

// Debian's exim4 set up for local delivery only (its configuration type "local", the package's
// default), when `agentPath` is that exim: the note that the messages stay on this machine and how to
// send them out. "" for any other agent or set-up. `eximConfigFolder` is Debian's /etc/exim4.
std::string localDeliveryOnlyNote(const std::string& agentPath,
                                  const std::filesystem::path& eximConfigFolder);

class SendmailProgram : public Mailer {
public:
    // An agent still running after `seconds` (stuck on a server that never answers) is ended, with
    // whatever it started, and the message counts as not sent: the league's folder is not held for ever.
    explicit SendmailProgram(std::string path, int seconds = defaultMailSeconds)
        : path_(std::move(path)), seconds_(seconds) {}
    std::string send(std::string_view message) override;
    std::string deliveryNote() const override;

private:
    std::string path_;
    int seconds_;
};

}  // namespace veltro
