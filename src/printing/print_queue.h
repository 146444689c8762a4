#pragma once
// The system's print spooler (CUPS): a named queue that takes each finished printout as one job.
#include <string>
#include <string_view>

namespace veltro {

// True for a name CUPS accepts for a queue: 1 to 127 characters, none of them a blank or a control
// character, nor / \ # ? ' or ".
bool validQueueName(std::string_view name);

class PrintQueue {
public:
    virtual ~PrintQueue() = default;
    virtual const std::string& name() const = 0;
    // The queue exists, is not stopped and accepts jobs.
    virtual bool ready() = 0;
    // Why the last ready() was false, in plain words and code page 437 ("stopped (printer is out of
    // paper)", "no such queue"), when there is more to say than that the queue is not ready; empty
    // otherwise.
    virtual std::string problem() const { return {}; }
    // Sends one PDF document as one job. A refused job raises the printer time-out (24) and leaves no
    // job behind, so sending it again makes one job, not two.
    virtual void submit(std::string_view title, std::string_view pdf) = 0;
};

// A queue of the CUPS server the environment names (CUPS_SERVER, client.conf), reached through libcups
// in the printing module. problem() gives the queue's state and the spooler's reason, or, without the
// module, why it cannot be loaded.
class CupsQueue : public PrintQueue {
public:
    explicit CupsQueue(std::string queueName) : name_(std::move(queueName)) {}
    const std::string& name() const override { return name_; }
    bool ready() override;
    std::string problem() const override { return problem_; }
    void submit(std::string_view title, std::string_view pdf) override;

private:
    std::string name_;
    std::string problem_;
};

}  // namespace veltro
