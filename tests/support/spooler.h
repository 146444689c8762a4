#pragma once
// A real CUPS spooler for the tests, started once per test program by tests/support/spooler.sh (as
// root, in a temporary folder, on a socket of its own) and ended when the program ends. Its one queue,
// "veltro", keeps every completed job's document for the test to read.
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/file_bytes.h"
#include "support/pdf_text.h"

namespace veltro::test {

class Spooler {
public:
    static constexpr const char* queue = "veltro";

    // The one spooler of this test program, started on first use.
    static Spooler& shared() {
        static Spooler spooler;
        return spooler;
    }
    // Empty when the spooler runs; otherwise why it could not be started.
    const std::string& unavailable() const { return unavailable_; }

    // Runs a CUPS command against this spooler ("cupsdisable veltro"); true when it succeeded.
    bool command(const std::string& line) const {
        return std::system(
                   ("CUPS_SERVER=" + test::quoted(socket_) + " " + line + " >/dev/null 2>&1").c_str()) == 0;
    }
    // The queue as a test starts with it: enabled and accepting.
    void reset() const {
        command(std::string("cupsenable ") + queue);
        command(std::string("cupsaccept ") + queue);
    }
    // The ids of the queue's completed jobs, oldest first, once no job is still pending.
    std::vector<int> completedJobs() const {
        for (int tries = 0; tries < 100; ++tries) {
            const std::string pending =
                commandOutput("CUPS_SERVER=" + test::quoted(socket_) + " lpstat -W not-completed -o " +
                              queue + " 2>/dev/null");
            if (pending.empty()) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        std::vector<int> ids;
        std::istringstream in(commandOutput(script() + " jobs " + test::quoted(dir_)));
        for (int id; in >> id;) ids.push_back(id);
        return ids;
    }
    // The path and the bytes of the document the spooler received for the job.
    std::filesystem::path documentPath(int job) const {
        std::string path =
            commandOutput(script() + " document " + test::quoted(dir_) + " " + std::to_string(job));
        while (!path.empty() && path.back() == '\n') path.pop_back();
        return path;
    }
    std::string document(int job) const { return test::bytesOfFile(documentPath(job)); }
    // The spooler's own record of the job (its attributes: title, user, ...), kept beside the document.
    std::string record(int job) const {
        char name[16];
        std::snprintf(name, sizeof name, "c%05d", job);
        return test::bytesOfFile(documentPath(job).parent_path() / name);
    }

    ~Spooler() {
        if (!unavailable_.empty()) return;
        // A spooler that will not stop is left to its folder's removal: nothing to report from here.
        const int stopped =
            std::system((script() + " stop " + test::quoted(dir_) + " >/dev/null 2>&1").c_str());
        static_cast<void>(stopped);
        std::error_code ec;
        std::filesystem::remove_all(dir_.parent_path(), ec);
    }
    Spooler(const Spooler&) = delete;
    Spooler& operator=(const Spooler&) = delete;

private:
    Spooler() {
        std::string base = (std::filesystem::temp_directory_path() / "veltro-cups-XXXXXX").string();
        if (mkdtemp(base.data()) == nullptr) {
            unavailable_ = "cannot make a folder for the spooler";
            return;
        }
        dir_ = std::filesystem::path(base) / "spooler";
        const std::filesystem::path err = std::filesystem::path(base) / "start.err";
        const std::string out =
            commandOutput(script() + " start " + test::quoted(dir_) + " 2>" + test::quoted(err));
        socket_ = out.substr(0, out.find('\n'));
        if (socket_.empty() || !std::filesystem::exists(socket_)) {
            std::ifstream in(err);
            std::getline(in, unavailable_);
            if (unavailable_.empty()) unavailable_ = "the print spooler did not start";
            std::filesystem::remove_all(base);
            return;
        }
        std::filesystem::remove(err);
        // libcups in this program reads the spooler's address from here.
        ::setenv("CUPS_SERVER", socket_.c_str(), 1);
    }
    static std::string script() { return "bash " + test::quoted(VELTRO_TEST_SUPPORT_DIR "/spooler.sh"); }

    std::filesystem::path dir_;
    std::string socket_;
    std::string unavailable_;
};

}  // namespace veltro::test
