// The week mailed as a secretary mails it: through a real mail transfer agent (exim, started by the
// test with a private configuration that delivers to a mailbox in the test's folder and listens on no
// network), the message read back with GMime: both PDFs as printouts/ keeps them, the right
// recipients, the subject and names as typed; a list with a bad line refused before anything is made.
#include <gmime/gmime.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "printing/mailer.h"
#include "publish/sample_weeks.h"
#include "record/record_store.h"
#include "support/file_bytes.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace veltro {
namespace {

using test::Scenario;

// Both the check that skips the tests and the sendmail script use this path, so the program that
// is looked for is the one that is run.
constexpr const char* exim = "/usr/sbin/exim4";

// A message read back: its headers decoded, its text parts and its attachments by file name.
struct ReadMessage {
    std::string subject;
    std::string fromName;
    std::string fromAddress;
    std::string toName;
    std::string toAddress;
    // True when the header is present at all, whatever it holds. It also stays false for a message
    // that could not be parsed, so a check for false needs other checks beside it that the message
    // was read.
    bool hasBcc = false;
    std::string text;
    std::string html;
    // Only PDF parts land here. The key is the part's own file name, which lets a test open the
    // file of the same name in printouts/ and compare the bytes.
    std::map<std::string, std::string> attachments;
};

// Gives a part's content with its transfer encoding undone, so a PDF sent as base64 comes back as
// the bytes of the file.
std::string partBytes(GMimePart* part) {
    GMimeStream* out = g_mime_stream_mem_new();
    g_mime_data_wrapper_write_to_stream(g_mime_part_get_content(part), out);
    GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(out));
    // The byte array belongs to the memory stream, so it is copied before the stream is released.
    // The length is passed because a PDF may hold zero bytes, at which a plain C string would end.
    std::string s(reinterpret_cast<const char*>(bytes->data), bytes->len);
    g_object_unref(out);
    return s;
}

// Parses one whole message, headers first, without an mbox "From " line. Text that GMime cannot
// parse gives an empty ReadMessage rather than a failure here, and the caller's comparisons then
// fail on the empty fields.
ReadMessage readMessage(const std::string& raw) {
    // GMime must be initialised before its first use. The static's initialiser runs once in the
    // process, however many messages the tests read.
    static const bool ready = [] {
        g_mime_init();
        return true;
    }();
    (void)ready;
    ReadMessage m;
    GMimeStream* stream = g_mime_stream_mem_new_with_buffer(raw.data(), raw.size());
    GMimeParser* parser = g_mime_parser_new_with_stream(stream);
    GMimeMessage* message = g_mime_parser_construct_message(parser, nullptr);
    // The message holds what it needs of the parser and the stream, so both references can be
    // dropped here, before the early return, and neither path leaks them.
    g_object_unref(parser);
    g_object_unref(stream);
    if (message == nullptr) return m;
    if (const char* s = g_mime_message_get_subject(message)) m.subject = s;
    // Takes the first address of a header's list. A missing or empty list leaves both strings
    // empty, and so does a missing name. Only a mailbox has an address of its own; a group has
    // just a name.
    const auto first = [](InternetAddressList* list, std::string& name, std::string& address) {
        if (list == nullptr || internet_address_list_length(list) < 1) return;
        InternetAddress* a = internet_address_list_get_address(list, 0);
        if (const char* n = internet_address_get_name(a)) name = n;
        if (INTERNET_ADDRESS_IS_MAILBOX(a))
            address = internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(a));
    };
    first(g_mime_message_get_from(message), m.fromName, m.fromAddress);
    first(g_mime_message_get_to(message), m.toName, m.toAddress);
    m.hasBcc = g_mime_object_get_header(GMIME_OBJECT(message), "Bcc") != nullptr;
    // Walks the whole tree of MIME parts. The callback is a C function pointer, so the lambda can
    // capture nothing and reaches the result through the data pointer given as the last argument.
    g_mime_message_foreach(
        message,
        [](GMimeObject*, GMimeObject* part, gpointer data) {
            auto& read = *static_cast<ReadMessage*>(data);
            // The walk also visits the multipart containers, which have no content of their own to
            // read; only the leaves are kept.
            if (!GMIME_IS_PART(part)) return;
            GMimeContentType* type = g_mime_object_get_content_type(part);
            const std::string mime = std::string(g_mime_content_type_get_media_type(type)) + "/" +
                                     g_mime_content_type_get_media_subtype(type);
            const std::string bytes = partBytes(GMIME_PART(part));
            // A second part of the same text type would replace the first, so this relies on the
            // message having one plain text and one HTML part.
            if (mime == "text/plain") read.text = bytes;
            if (mime == "text/html") read.html = bytes;
            if (mime == "application/pdf") {
                const char* name = g_mime_part_get_filename(GMIME_PART(part));
                // A PDF without a file name is filed under the empty name, so it still counts in
                // the number of attachments.
                read.attachments[name ? name : ""] = bytes;
            }
        },
        &m);
    g_object_unref(message);
    return m;
}

// The messages of an mbox file: each begins at a "From " line.
std::vector<std::string> messagesOf(const std::string& mbox) {
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at < mbox.size()) {
        // Skips the "From " line itself, which is the mailbox's separator and not a header; the
        // parser gets the message from its first header on.
        const std::size_t body = mbox.find('\n', at) + 1;
        std::size_t next = mbox.find("\nFrom ", body);
        if (next == std::string::npos) next = mbox.size();
        out.push_back(mbox.substr(body, next - body));
        // The separator was found at the newline before "From ", so one further is the start of
        // the next message. For the last message this passes the end of the text and the loop
        // stops.
        at = next + 1;
    }
    return out;
}

// Value of the first header with this name, or empty if there is none. It reads one line, so the
// rest of a folded header is not included. The name must be spelt with the same capitals as in the
// text.
std::string headerOf(const std::string& text, const std::string& name) {
    // The newline put in front lets a header on the very first line match the same pattern as the
    // others, and keeps a name from matching in the middle of a line.
    const std::string message = "\n" + text;
    const auto at = message.find("\n" + name + ": ");
    if (at == std::string::npos) return {};
    return message.substr(at + name.size() + 3, message.find('\n', at + 1) - at - name.size() - 3);
}

class WeekMail : public testing::Test {
protected:
    void SetUp() override {
        test::typeSampleWeek(s, names);
        ASSERT_FALSE(HasFailure());
        list = s.folder() / "list.txt";
        std::ofstream(list)
            << "ann@league.test\n\n# the captains\nBob Baker <bob@league.test>\ncy@league.test\n";
    }
    // An agent that takes every message and does nothing with it.
    std::string sink() {
        const std::filesystem::path agent = s.folder() / "sink";
        if (!std::filesystem::exists(agent)) {
            std::ofstream(agent) << "#!/bin/sh\ncat >/dev/null\n";
            std::filesystem::permissions(agent, std::filesystem::perms::owner_all);
        }
        return "--sendmail=" + agent.string();
    }
    test::ProgramRun mail(std::vector<std::string> args) {
        args.insert(args.begin(), "--mail");
        args.push_back(s.folder().string());
        return test::runVeltro(args);
    }
    std::vector<std::string> pdfsKept() const {
        std::vector<std::string> kept;
        if (!std::filesystem::exists(s.folder() / "printouts")) return kept;
        for (const auto& f : std::filesystem::directory_iterator(s.folder() / "printouts")) {
            kept.push_back(f.path().filename().string());
        }
        std::sort(kept.begin(), kept.end());
        return kept;
    }
    test::SampleNames names;
    Scenario s;
    std::filesystem::path list;
};

// exim as the system's agent would be, its spool, log and mailbox in the test's folder; the program
// calls it through a sendmail of the test's own that names the configuration.
class WeekMailThroughExim : public WeekMail {
protected:
    // The checks for exim, root and its user come before the week is typed, so a machine without
    // them skips the test without that work.
    void SetUp() override {
        if (!std::filesystem::exists(exim))
            GTEST_SKIP() << "exim4 is not installed (Debian: exim4-daemon-light)";
        if (::geteuid() != 0) GTEST_SKIP() << "exim takes a private configuration from root only";
        const passwd* user = ::getpwnam("Debian-exim");
        if (user == nullptr) GTEST_SKIP() << "no Debian-exim user";
        WeekMail::SetUp();
        // The agent delivers as its own user, who must reach its folders through the test's.
        std::filesystem::permissions(s.folder(), std::filesystem::perms::others_exec,
                                     std::filesystem::perm_options::add);
        const std::filesystem::path dir = s.folder() / "exim";
        for (const char* sub : {"spool", "log", "mail"}) {
            std::filesystem::create_directories(dir / sub);
            // The test runs as root, so the new folders are root's; exim writes its spool, log and
            // mailbox as Debian-exim and must own them.
            ASSERT_EQ(::chown((dir / sub).c_str(), user->pw_uid, user->pw_gid), 0);
        }
        mailbox = dir / "mail" / "mailbox";
        const std::filesystem::path config = dir / "exim.conf";
        // Addresses at league.test and veltro.test are accepted and appended to one mailbox file.
        // envelope_to_add writes each copy's recipient into an Envelope-to header, the only place
        // a blind-copied address can be read back from. In the log's path exim replaces %s by the
        // log's kind, which gives the mainlog shown when a delivery is missing.
        std::ofstream(config)
            << "primary_hostname = veltro.test\n"
               "qualify_domain = veltro.test\n"
               "domainlist local_domains = league.test : veltro.test\n"
               "never_users =\n"
               "keep_environment =\n"
               "local_interfaces = <; 127.0.0.1\n"
               "spool_directory = "
            << (dir / "spool").string()
            << "\n"
               "log_file_path = "
            << (dir / "log").string()
            << "/%slog\n"
               "begin routers\n"
               "local:\n  driver = accept\n  domains = +local_domains\n  transport = mailbox\n"
               "begin transports\n"
               "mailbox:\n  driver = appendfile\n  file = "
            << mailbox.string()
            << "\n  user = Debian-exim\n  envelope_to_add\n"
               "begin retry\n* * F,1m,1m\n";
        sendmail = dir / "sendmail";
        // -odi makes exim deliver in the foreground before it returns, so the mailbox is complete
        // when the program ends and the test need not wait. "$@" passes the program's own
        // arguments on unchanged.
        std::ofstream(sendmail) << "#!/bin/sh\nexec " << exim << " -C " << config.string()
                                << " -odi \"$@\"\n";
        // A file just written has no execute bit, and the program could not start the script
        // without it.
        std::filesystem::permissions(sendmail, std::filesystem::perms::owner_all |
                                                   std::filesystem::perms::group_read |
                                                   std::filesystem::perms::others_read);
    }
    std::filesystem::path mailbox;
    std::filesystem::path sendmail;
};

TEST_F(WeekMailThroughExim, TheWeekArrivesWithBothSheetsForEveryAddress) {
    const test::ProgramRun run = mail({"--from=Carl Dunn <carl@league.test>", "--mail-list=" + list.string(),
                                       "--sendmail=" + sendmail.string()});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.out, "SEP25.LGD (Friday Night Classic: standings and recap of Sep 25 2026) handed to " +
                           sendmail.string() + " for 3 addresses; it accepted them\n");

    const std::vector<std::string> delivered = messagesOf(test::bytesOfFile(mailbox));
    // The list, and the secretary's own copy as the message's To.
    ASSERT_EQ(delivered.size(), 4U) << test::bytesOfFile(s.folder() / "exim" / "log" / "mainlog");
    std::vector<std::string> envelopes;
    for (const std::string& m : delivered) envelopes.push_back(headerOf(m, "Envelope-to"));
    std::sort(envelopes.begin(), envelopes.end());
    EXPECT_EQ(envelopes, (std::vector<std::string>{"ann@league.test", "bob@league.test", "carl@league.test",
                                                   "cy@league.test"}));

    const ReadMessage m = readMessage(delivered[0]);
    EXPECT_EQ(m.subject, "Friday Night Classic: standings and recap of Sep 25 2026");
    EXPECT_EQ(m.fromName, "Carl Dunn");
    EXPECT_EQ(m.fromAddress, "carl@league.test");
    EXPECT_EQ(m.toAddress, "carl@league.test") << "the list goes as blind copies";
    EXPECT_FALSE(m.hasBcc) << "no member sees the others' addresses";
    // Both sheets, byte for byte the PDFs kept in printouts/.
    EXPECT_EQ(pdfsKept(),
              (std::vector<std::string>{"2026-09-25 recap sheet.pdf", "2026-09-25 standing sheet.pdf"}));
    ASSERT_EQ(m.attachments.size(), 2U);
    for (const auto& [name, bytes] : m.attachments) {
        EXPECT_EQ(bytes, test::bytesOfFile(s.folder() / "printouts" / name)) << name;
        EXPECT_EQ(bytes.rfind("%PDF-", 0), 0U) << name;
    }
    // The page as the body, the sheets' lines as its plain alternative.
    EXPECT_NE(m.html.find("<section id=\"week\">"), std::string::npos);
    EXPECT_NE(m.html.find("<h3>Matches</h3>"), std::string::npos);
    EXPECT_NE(m.text.find("High bowlers"), std::string::npos);
    EXPECT_NE(m.text.find("Al Ames"), std::string::npos);
}

TEST_F(WeekMailThroughExim, AnAgentThatRefusesIsSaidSo) {
    // Replaces the script that SetUp wrote. The file exists already, so it keeps its execute bit.
    // The new script never calls exim, which is why no mailbox may appear.
    std::ofstream(sendmail) << "#!/bin/sh\necho 'no route to the mail server' >&2\nexit 75\n";
    const test::ProgramRun run =
        mail({"--from=carl@league.test", "--mail-list=" + list.string(), "--sendmail=" + sendmail.string()});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.err,
              "veltro5: " + sendmail.string() +
                  " refused the message (exit status 75): no route to the mail server; nothing sent\n");
    EXPECT_FALSE(std::filesystem::exists(mailbox));
}

// An agent that never ends (stuck on a server that never answers, deaf to SIGTERM, with a child of its
// own holding its output) is given its time and ended with its child; the mailing fails saying so, and
// the folder is free at once for the next run.
TEST_F(WeekMail, AStuckAgentIsEndedAndTheFolderLetGo) {
    const std::filesystem::path agent = s.folder() / "stuck-sendmail";
    const std::filesystem::path child = s.folder() / "child.pid";
    std::ofstream(agent) << "#!/bin/sh\ntrap '' TERM\nsleep 300 &\necho $! > '" << child.string()
                         << "'\ncat >/dev/null\nwait\n";
    std::filesystem::permissions(agent, std::filesystem::perms::owner_all);
    const auto began = std::chrono::steady_clock::now();
    const test::ProgramRun run = mail({"--from=carl@league.test", "--mail-list=" + list.string(),
                                       "--sendmail=" + agent.string(), "--mail-timeout=1"});
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(20));
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.err,
              "veltro5: " + agent.string() +
                  " did not finish within 1 second and was ended; the message was not sent; nothing sent\n");
    // Gone, or ended and waiting for whoever adopted it to collect it.
    const std::string stat =
        test::bytesOfFile("/proc/" + std::to_string(std::stoi(test::bytesOfFile(child.string()))) + "/stat");
    const std::size_t state = stat.rfind(") ");
    EXPECT_TRUE(stat.empty() || (state != std::string::npos && stat.compare(state + 2, 1, "Z") == 0))
        << "the agent's own child was left running: " << stat;

    const std::filesystem::path agentThatTakes = s.folder() / "sendmail";
    std::ofstream(agentThatTakes) << "#!/bin/sh\ncat > '" << (s.folder() / "taken").string() << "'\n";
    std::filesystem::permissions(agentThatTakes, std::filesystem::perms::owner_all);
    const test::ProgramRun next = mail(
        {"--from=carl@league.test", "--mail-list=" + list.string(), "--sendmail=" + agentThatTakes.string()});
    EXPECT_EQ(next.exitStatus, 0) << next.err;
}

TEST_F(WeekMail, AMailTimeoutIsAWholeNumberOfSeconds) {
    for (const char* given : {"0", "-5", "abc", "1.5", "86401", ""}) {
        SCOPED_TRACE(given);
        const test::ProgramRun run = mail({"--from=carl@league.test", "--mail-list=" + list.string(),
                                           "--sendmail=/bin/true", std::string("--mail-timeout=") + given});
        EXPECT_EQ(run.exitStatus, 2);
        EXPECT_EQ(
            run.err,
            std::string("veltro5: --mail-timeout takes a whole number of seconds from 1 to 86400, not \"") +
                given + "\"\n");
    }
}

// The machine's own mail system as Debian's exim4 package sets it up by default, for local delivery
// only: the program's /usr/sbin/sendmail is the real one, run in a private mount namespace whose
// /etc/exim4 says "local" and whose exim spool, log and mailboxes are the test's, so nothing of the
// machine's mail is touched. The run says the agent accepted the messages, and that they will not
// leave this machine; exim's log shows it bounced them, as the run said.
class WeekMailThroughLocalExim : public WeekMail {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(exim))
            GTEST_SKIP() << "exim4 is not installed (Debian: exim4-daemon-light)";
        if (!std::filesystem::exists("/etc/exim4/update-exim4.conf.conf") ||
            !std::filesystem::exists("/usr/sbin/update-exim4.conf"))
            GTEST_SKIP() << "exim4 is not Debian's (no /etc/exim4/update-exim4.conf.conf)";
        if (std::filesystem::canonical("/usr/sbin/sendmail").filename() != "exim4")
            GTEST_SKIP() << "/usr/sbin/sendmail is not exim4 here";
        if (::geteuid() != 0) GTEST_SKIP() << "a private mount namespace needs root";
        if (std::system("unshare -m --propagation private true >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "unshare -m is not allowed here (no right to make a mount namespace)";
        WeekMail::SetUp();
        std::filesystem::permissions(s.folder(), std::filesystem::perms::others_exec,
                                     std::filesystem::perm_options::add);
        std::ofstream(list) << "ann@example.org\nBob Baker <bob@example.net>\n";
        script = s.folder() / "in-local-exim.sh";
        // Debian's answers with the configuration type "local", the package's default, and the rest as
        // the machine has them; the configuration generated from them as exim reads it.
        std::ofstream(script)
            << "set -e\n"
               "dir=$1; shift\n"
               "mkdir -p \"$dir/etc\" \"$dir/spool/db\" \"$dir/spool/input\" \"$dir/spool/msglog\" "
               "\"$dir/log\" "
               "\"$dir/mail\"\n"
               "cp -a /etc/exim4/. \"$dir/etc/\"\n"
               "rm -f \"$dir/etc/exim4.conf\"\n"
               "sed -i \"s/^dc_eximconfig_configtype=.*/dc_eximconfig_configtype='local'/\" "
               "\"$dir/etc/update-exim4.conf.conf\"\n"
               "chown -R Debian-exim:Debian-exim \"$dir/spool\"; chown Debian-exim:adm \"$dir/log\"\n"
               "chown root:mail \"$dir/mail\"; chmod 2775 \"$dir/mail\"\n"
               "update-exim4.conf -d \"$dir/etc\" -o \"$dir/config\"\n"
               "mount --bind \"$dir/etc\" /etc/exim4\n"
               "mount --bind \"$dir/config\" /var/lib/exim4/config.autogenerated\n"
               "mount --bind \"$dir/spool\" /var/spool/exim4\n"
               "mount --bind \"$dir/log\" /var/log/exim4\n"
               "mount --bind \"$dir/mail\" /var/mail\n"
               "\"$@\"\n"
               // exim delivers in the background: wait until it is done with every message.
               "for i in $(seq 200); do [ -z \"$(ls \"$dir/spool/input\")\" ] && break; sleep 0.1; done\n";
    }
    test::ProgramRun mailInLocalExim(std::vector<std::string> args) {
        std::vector<std::string> argv{"/usr/bin/unshare",
                                      "-m",
                                      "--propagation",
                                      "private",
                                      "/bin/sh",
                                      script.string(),
                                      (s.folder() / "exim").string(),
                                      test::programPath(),
                                      "--mail"};
        argv.insert(argv.end(), args.begin(), args.end());
        argv.push_back(s.folder().string());
        const pid_t pid = test::startCaptured(argv, s.folder() / "out", s.folder() / "err");
        int status = 0;
        ::waitpid(pid, &status, 0);
        test::ProgramRun run;
        run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        run.out = test::bytesOfFile(s.folder() / "out");
        run.err = test::bytesOfFile(s.folder() / "err");
        return run;
    }
    std::filesystem::path script;
};

TEST_F(WeekMailThroughLocalExim, TheRunSaysTheMessagesStayOnThisMachine) {
    const test::ProgramRun run =
        mailInLocalExim({"--from=Carl Dunn <root@localhost>", "--mail-list=" + list.string()});
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    EXPECT_EQ(
        run.out,
        "SEP25.LGD (Friday Night Classic: standings and recap of Sep 25 2026) handed to /usr/sbin/sendmail "
        "for 2 addresses; it accepted them\n"
        "The mail system here (exim4) is set up for local delivery only: these messages will not leave "
        "this machine.\n"
        "To send mail out through the league's mail server, set up a smarthost as root: "
        "dpkg-reconfigure exim4-config\n");
    // What exim did with them: both addresses bounced, as the run said they would not go out.
    const std::string log = test::bytesOfFile(s.folder() / "exim" / "log" / "mainlog");
    for (const char* address : {"ann@example.org", "bob@example.net"}) {
        EXPECT_NE(log.find(std::string("** ") + address), std::string::npos) << address << "\n" << log;
    }
    EXPECT_NE(log.find("Mailing to remote domains not supported"), std::string::npos) << log;
}

// Only exim's "local" set-up gets the note: any other type (a smarthost, the internet), another
// agent, or a configuration written by hand does not. The agents here are links named as Debian's
// /usr/sbin/sendmail is, to the program they stand for.
TEST(LocalDeliveryNote, OnlyForEximSetUpForLocalDelivery) {
    test::TempFolder tmp;
    const std::filesystem::path etc = tmp.path() / "etc-exim4";
    std::filesystem::create_directories(etc);
    std::filesystem::create_directories(tmp.path() / "exim" / "sbin");
    std::filesystem::create_directories(tmp.path() / "msmtp" / "sbin");
    std::ofstream(tmp.path() / "exim" / "sbin" / "exim4") << "";
    std::ofstream(tmp.path() / "msmtp" / "sbin" / "msmtp") << "";
    std::filesystem::create_symlink("exim4", tmp.path() / "exim" / "sbin" / "sendmail");
    std::filesystem::create_symlink("msmtp", tmp.path() / "msmtp" / "sbin" / "sendmail");
    const std::string eximAgent = (tmp.path() / "exim" / "sbin" / "sendmail").string();
    const std::string other = (tmp.path() / "msmtp" / "sbin" / "sendmail").string();
    for (const char* type : {"'smarthost'", "'internet'", "satellite"}) {
        std::ofstream(etc / "update-exim4.conf.conf")
            << "dc_other_hostnames=''\ndc_eximconfig_configtype=" << type << "\n";
        EXPECT_EQ(localDeliveryOnlyNote(eximAgent, etc), "") << type;
    }
    std::ofstream(etc / "update-exim4.conf.conf") << "dc_eximconfig_configtype='local'\n";
    EXPECT_NE(localDeliveryOnlyNote(eximAgent, etc).find("local delivery only"), std::string::npos);
    EXPECT_EQ(localDeliveryOnlyNote(other, etc), "") << "not exim";
    EXPECT_EQ(localDeliveryOnlyNote((tmp.path() / "missing").string(), etc), "") << "no agent at all";
    std::ofstream(etc / "exim4.conf") << "# written by hand\n";
    EXPECT_EQ(localDeliveryOnlyNote(eximAgent, etc), "") << "a configuration of its own";
}

// The agent is started by its path with its arguments as a list: no shell reads the path, and it gets
// exactly -t and -oi, with the whole message on its standard input.
TEST_F(WeekMail, TheAgentGetsTheMessageWithNoShellBetween) {
    // A shell would end the command at the semicolon and run the $(id); started directly, it is
    // just a folder's name with spaces in it.
    const std::filesystem::path odd = s.folder() / "agent; touch pwned $(id)";
    std::filesystem::create_directories(odd);
    const std::filesystem::path agent = odd / "sendmail";
    const std::filesystem::path said = s.folder() / "said";
    // It lets go of its output before it reads the message, as an agent that goes to the background does.
    std::ofstream(agent) << "#!/bin/sh\nexec >/dev/null 2>&1\nfor a in \"$@\"; do echo \"$a\"; done > '"
                         << said.string() << ".args'\nsleep 0.2\ncat > '" << said.string() << ".message'\n";
    std::filesystem::permissions(agent, std::filesystem::perms::owner_all);
    const test::ProgramRun run =
        mail({"--from=carl@league.test", "--mail-list=" + list.string(), "--sendmail=" + agent.string()});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(test::bytesOfFile(said.string() + ".args"), "-t\n-oi\n");
    const ReadMessage m = readMessage(test::bytesOfFile(said.string() + ".message"));
    // Both attachments are found only if the message went on being written after the agent had
    // closed its output.
    EXPECT_EQ(m.attachments.size(), 2U);
    EXPECT_TRUE(m.hasBcc) << "the agent reads the recipients from the headers (-t) and drops the Bcc";
    EXPECT_FALSE(std::filesystem::exists(s.folder() / "pwned"));
}

// The address given once is the one used after; the dry run writes the message and sends nothing.
TEST_F(WeekMail, TheSecretarysAddressIsKeptOnceGiven) {
    const test::ProgramRun first = mail({"--from=carl@league.test", "--mail-list=" + list.string(), sink()});
    ASSERT_EQ(first.exitStatus, 0) << first.err;
    const test::ProgramRun again = mail({"--dry-run", "--mail-list=" + list.string()});
    ASSERT_EQ(again.exitStatus, 0) << again.err;
    const ReadMessage m = readMessage(again.out);
    EXPECT_EQ(m.fromAddress, "carl@league.test");
    EXPECT_EQ(m.fromName, "Carl Dunn") << "the league's secretary, named in its rules";
    EXPECT_TRUE(m.hasBcc) << "the dry run shows whom it would go to";
    EXPECT_NE(again.out.find("Bcc: ann@league.test, Bob Baker <bob@league.test>, cy@league.test"),
              std::string::npos)
        << again.out.substr(0, 800);

    Scenario bare;
    bare.writeFile("SEP18.LGD", test::bytesOfFile(std::filesystem::path(VELTRO_EXAMPLES_DIR) / "SEP18.LGD"));
    const test::ProgramRun none =
        test::runVeltro({"--mail", "--dry-run", "--mail-list=" + list.string(), bare.folder().string()});
    EXPECT_EQ(none.exitStatus, 1);
    EXPECT_NE(none.err.find("--mail needs the secretary's address the first time: --from=ADDRESS"),
              std::string::npos)
        << none.err;
}

// A dry run writes nothing anywhere: not the address in the record, not the sheets' PDFs; the folder is
// byte for byte as it was, and a later run still needs --from.
TEST_F(WeekMail, ADryRunLeavesTheFolderAsItWas) {
    const auto snapshot = [this] {
        std::map<std::string, std::string> files;
        for (const auto& f : std::filesystem::recursive_directory_iterator(s.folder())) {
            files[f.path().lexically_relative(s.folder()).string()] =
                f.is_regular_file() ? test::bytesOfFile(f.path()) : "(folder)";
        }
        return files;
    };
    const auto before = snapshot();
    const test::ProgramRun run =
        mail({"--dry-run", "--from=carl@league.test", "--mail-list=" + list.string()});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const ReadMessage m = readMessage(run.out);
    EXPECT_EQ(m.attachments.size(), 2U) << "the message shows the sheets it would carry";
    EXPECT_TRUE(m.attachments.contains("2026-09-25 standing sheet.pdf"));
    const auto after = snapshot();
    for (const auto& [name, bytes] : after) {
        EXPECT_TRUE(before.contains(name)) << name << " was made";
        if (before.contains(name)) {
            EXPECT_TRUE(before.at(name) == bytes) << name << " changed";
        }
    }
    EXPECT_EQ(after.size(), before.size());
    EXPECT_TRUE(pdfsKept().empty());
    const test::ProgramRun again = mail({"--dry-run", "--mail-list=" + list.string()});
    EXPECT_EQ(again.exitStatus, 1);
    EXPECT_NE(again.err.find("--mail needs the secretary's address the first time"), std::string::npos)
        << again.err;
}

// The roster's email column is the list the week goes to, unless --mail-list names another.
TEST_F(WeekMail, TheRostersEmailColumnIsTheMailingList) {
    // Four rows give three addresses: Bo has no email and is passed over, while Di counts without
    // a team. The addresses keep the roster's order.
    Scenario league;
    league.writeFile(
        "roster.csv",
        "team,bowler,email\nAces,Al,al@league.test\nAces,Bo,\nKings,Cy,cy@league.test\n,Di,di@league.test\n");
    const test::ProgramRun imported =
        test::runVeltro({"--import-roster=" + (league.folder() / "roster.csv").string(), "--scratch",
                         league.folder().string()});
    ASSERT_EQ(imported.exitStatus, 0) << imported.err;
    EXPECT_NE(imported.out.find("mailing-list.txt written: 3 addresses"), std::string::npos) << imported.out;
    EXPECT_EQ(league.fileBytes("mailing-list.txt"), "al@league.test\ncy@league.test\ndi@league.test\n");

    // The imported league has no week to mail, so its list is copied to the one that has, and
    // --mail-list is left out to have it picked up.
    s.writeFile("mailing-list.txt", league.fileBytes("mailing-list.txt"));
    const test::ProgramRun run = mail({"--dry-run", "--from=carl@league.test"});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(run.out.find("Bcc: al@league.test, cy@league.test, di@league.test\n"), std::string::npos);

    Scenario refused;
    refused.writeFile("roster.csv", "team,bowler,email\nAces,Al,al@league.test\nKings,Bo,bo at league\n");
    const test::ProgramRun bad =
        test::runVeltro({"--import-roster=" + (refused.folder() / "roster.csv").string(), "--scratch",
                         refused.folder().string()});
    EXPECT_EQ(bad.exitStatus, 1);
    EXPECT_NE(bad.err.find("roster.csv:3: email \"bo at league\" is not an e-mail address; nothing written"),
              std::string::npos)
        << bad.err;
    EXPECT_EQ(refused.fileBytes("mailing-list.txt"), "");
    EXPECT_EQ(refused.fileBytes("START.LGD"), "");
}

// A record written before the sender's table (the first version, and the one just before it) is read
// as it is and gets the table when an address is first kept; the season it holds still checks.
TEST_F(WeekMail, ARecordOfAnEarlierVersionGetsTheSendersTable) {
    const std::string db = (s.folder() / "season.sqlite").string();
    for (const int version : {1, 3}) {
        SCOPED_TRACE(version);
        ASSERT_EQ(
            std::system(("sqlite3 '" + db + "' 'DROP TABLE IF EXISTS mail_sender; PRAGMA user_version = " +
                         std::to_string(version) + "'")
                            .c_str()),
            0);
        const test::ProgramRun first =
            mail({"--from=carl@league.test", "--mail-list=" + list.string(), sink()});
        ASSERT_EQ(first.exitStatus, 0) << first.err;
        const test::ProgramRun kept = mail({"--dry-run", "--mail-list=" + list.string()});
        EXPECT_EQ(kept.exitStatus, 0) << kept.err;
        const test::ProgramRun check = test::runVeltro({"--check-season", s.folder().string()});
        EXPECT_EQ(check.exitStatus, 0) << check.out << check.err;
        FILE* p = ::popen(
            ("sqlite3 '" + db + "' 'PRAGMA user_version; SELECT address FROM mail_sender'").c_str(), "r");
        ASSERT_NE(p, nullptr);
        char out[256] = {};
        const std::size_t n = std::fread(out, 1, sizeof out - 1, p);
        ::pclose(p);
        EXPECT_EQ(std::string(out, n), std::to_string(seasonRecordVersion) + "\ncarl@league.test\n");
    }
}

TEST_F(WeekMail, ABadAddressIsNamedWithItsLineAndNothingIsSent) {
    const std::filesystem::path bad = s.folder() / "bad.txt";
    std::ofstream(bad) << "ann@league.test\n\nbob@@league.test\ncy@league.test\n";
    const test::ProgramRun run =
        mail({"--from=carl@league.test", "--mail-list=" + bad.string(), "--sendmail=/bin/false"});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.err.find(bad.string() + ":3: 'bob@@league.test' is not an e-mail address"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("; nothing sent\n"), std::string::npos);
    EXPECT_TRUE(pdfsKept().empty()) << "the list is checked before the sheets are made";

    // A NUL inside the line, and an address of 5 MB: named by their line, nothing sent.
    struct Line {
        std::string text;
        std::string said;
    };
    const Line lines[] = {
        {std::string("a@exa\0mple.test", 16), ":2: the line holds a NUL character: not an e-mail address"},
        {std::string(5 * 1024 * 1024, 'a') + "@league.test",
         ":2: a line of 5242892 characters is too long for an e-mail address"},
    };
    for (const Line& l : lines) {
        std::ofstream(bad, std::ios::binary | std::ios::trunc) << "ann@league.test\n" << l.text << "\n";
        const test::ProgramRun refused =
            mail({"--from=carl@league.test", "--mail-list=" + bad.string(), "--sendmail=/bin/false"});
        EXPECT_EQ(refused.exitStatus, 1);
        EXPECT_EQ(refused.err, "veltro5: " + bad.string() + l.said + "; nothing sent\n");
    }

    for (const char* from :
         {"carl", "carl@", "carl@league..test", "carl@-league.test", "carl @league.test"}) {
        const test::ProgramRun wrong =
            mail({"--dry-run", std::string("--from=") + from, "--mail-list=" + list.string()});
        EXPECT_EQ(wrong.exitStatus, 1) << from;
        EXPECT_NE(wrong.err.find(std::string("--from '") + from + "' is not an e-mail address"),
                  std::string::npos)
            << wrong.err;
    }
}

// A league named with markup, quotes and a code-page letter: encoded words in the headers, decoded as
// typed; escaped on the page that is the body.
class HostileMail : public WeekMail {
protected:
    void SetUp() override {
        // \x89 is ë in code page 437. The apostrophe after it is no hex digit, so the escape ends
        // there. The name is set before the base SetUp, which writes it into SEP18.LGD.
        names.league = "Zo\x89's <b>League</b> & \"Co\"";
        WeekMail::SetUp();
    }
};

TEST_F(HostileMail, TheLeaguesNameIsShownAsTypedInTheHeadersAndTheBody) {
    const test::ProgramRun run =
        mail({"--dry-run", "--from=carl@league.test", "--mail-list=" + list.string()});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    // The first blank line ends the headers. The body after it is left out, as the 7-bit check is
    // for the headers alone.
    const std::string headers = run.out.substr(0, run.out.find("\n\n"));
    for (const char c : headers) EXPECT_LT(static_cast<unsigned char>(c), 0x80U) << "headers are 7-bit";
    EXPECT_NE(headers.find("=?"), std::string::npos) << "encoded words";
    const std::string typed = "Zo\xC3\xAB's <b>League</b> & \"Co\"";
    const ReadMessage m = readMessage(run.out);
    EXPECT_EQ(m.subject, typed + ": standings and recap of Sep 25 2026");
    // The list is in the Bcc, so the To has room for the league's name beside the secretary's
    // address.
    EXPECT_EQ(m.toName, typed);
    EXPECT_EQ(m.html.find("<b>League"), std::string::npos);
    // The ë stays as its two UTF-8 bytes; only the characters with a meaning in HTML become
    // entities.
    EXPECT_NE(m.html.find("<h1>Zo\xC3\xAB&#39;s &lt;b&gt;League&lt;/b&gt; &amp; &quot;Co&quot;</h1>"),
              std::string::npos)
        << m.html.substr(0, 1500);
}

}  // namespace
}  // namespace veltro
