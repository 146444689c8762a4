#pragma once
// What the mail module (veltro5-mail.so) hands the program: reading an e-mail address and building a
// message, both with GMime. GMime and the libraries it brings are loaded only when a week is mailed,
// as the printing module's are when a sheet is printed. The table holds plain C types only.
#include <cstddef>

#include "printing/module/functions.h"

extern "C" {

// A mailbox: its display name (UTF-8, may be empty) and its address.
struct VeltroMailbox {
    const char* name;
    const char* address;
};

struct VeltroAttachment {
    const char* fileName;  // UTF-8
    const char* mimeType;  // "application/pdf"
    const char* data;
    std::size_t size;
};

struct VeltroMail {
    VeltroMailbox from;
    VeltroMailbox to;
    const VeltroMailbox* bcc;  // the mailing list: delivered to, never shown to one another
    std::size_t bccCount;
    const char* subject;  // UTF-8
    const char* text;     // the plain-text alternative, UTF-8
    const char* html;     // the body, UTF-8
    const VeltroAttachment* attachments;
    std::size_t attachmentCount;
};

struct VeltroMailFunctions {
    // 1 when text is one mailbox ("ann@example.org" or "Ann Baker <ann@example.org>"), with its display
    // name and its address appended to name and address; 0 with the reason in plain words in why.
    int (*readMailbox)(const char* text, VeltroOutput name, VeltroOutput address, VeltroOutput why);
    // The whole message (RFC 5322, lines ended by LF as the sendmail interface takes them): 1 with it
    // appended to message, or 0 with the reason in why. Names and the subject go into the headers as
    // encoded words where they need it.
    int (*buildMessage)(const VeltroMail* mail, VeltroOutput message, VeltroOutput why);
};

// The one symbol the module exports; null when it was built for another version of this table.
const VeltroMailFunctions* veltro5MailFunctions(unsigned version);

}  // extern "C"

namespace veltro {
inline constexpr unsigned mailFunctionsVersion = 1;
inline constexpr const char* mailFunctionsSymbol = "veltro5MailFunctions";
}  // namespace veltro
