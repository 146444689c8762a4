// The mail module: GMime reads the addresses and writes the message, its headers encoded where a name
// or the subject needs it, its parts in the transfer encodings mail needs.
#include <gmime/gmime.h>

#include <cstring>
#include <string>
#include <string_view>

#include "printing/mail/functions.h"

namespace {

// Drops append's result. Where a failed append has to change the return code, as for the finished
// message, buildMessage calls append itself.
void put(VeltroOutput out, std::string_view text) {
    out.append(out.to, text.data(), text.size());
}

// A static local runs its initialiser once, even with several threads. Both table entries call
// this first, so GMime is set up on first use and not when the module is loaded.
void initialise() {
    static const bool done = [] {
        g_mime_init();
        return true;
    }();
    (void)done;
}

// The address's own form, beyond what the parser lets through: one @, a local part, and a domain of
// letters, digits and hyphens in dot-separated labels (letters beyond ASCII for a domain in another
// script).
std::string formProblem(std::string_view address) {
    const std::size_t at = address.rfind('@');
    if (at == std::string_view::npos) return "no @";
    if (at == 0) return "nothing before the @";
    const std::string_view domain = address.substr(at + 1);
    if (domain.empty()) return "no domain after the @";
    std::size_t label = 0;
    // Runs one step past the end and takes that step as a dot, so the last label gets the same
    // checks as the others. A domain ending in a dot therefore fails with an empty part.
    for (std::size_t i = 0; i <= domain.size(); ++i) {
        const char c = i < domain.size() ? domain[i] : '.';
        if (c == '.') {
            if (label == 0) return "an empty part in the domain";
            // label counts the characters since the last dot, so i - label is the label's first
            // character and i - 1 its last. For "ab.c-" the closing step has i = 5 and label = 2:
            // domain[4] is the hyphen, and the domain is refused. The test for an empty label must
            // come first, or i - 1 could fall before the start.
            if (domain[i - 1] == '-' || domain[i - label] == '-')
                return "a domain part begins or ends with -";
            label = 0;
            continue;
        }
        const auto u = static_cast<unsigned char>(c);
        if (!(u >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '-'))
            return std::string("the character '") + c + "' in the domain";
        ++label;
    }
    for (const char c : address.substr(0, at)) {
        // Unsigned, because where char is signed a UTF-8 byte would be negative and count as below
        // 0x21.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x21 || u == 0x7F) return "a blank or a control character";
    }
    return {};
}

// Checks run from the raw text to the parsed form: control characters, the number of addresses,
// the kind of address, then its spelling. The first failure puts its reason in why and returns 0;
// name and address are written only once all checks have passed. The text must be a terminated
// string, not null.
int readMailbox(const char* text, VeltroOutput name, VeltroOutput address, VeltroOutput why) {
    initialise();
    // Comes before the parser because mail syntax allows line breaks and tabs as folding white
    // space; here they are refused outright.
    for (const char* c = text; *c; ++c) {
        if (static_cast<unsigned char>(*c) < 0x20 || *c == 0x7F) {
            put(why, "a control character");
            return 0;
        }
    }
    GMimeParserOptions* options = g_mime_parser_options_new();
    g_mime_parser_options_set_address_compliance_mode(options, GMIME_RFC_COMPLIANCE_STRICT);
    InternetAddressList* list = internet_address_list_parse(options, text);
    g_mime_parser_options_free(options);
    int ok = 0;
    if (list == nullptr || internet_address_list_length(list) == 0) {
        put(why, "no address");
    } else if (internet_address_list_length(list) > 1) {
        put(why, "more than one address");
    } else {
        // The list keeps ownership of this entry and of the strings read from it, so they must be
        // copied out through put before the list is released at the end.
        InternetAddress* ia = internet_address_list_get_address(list, 0);
        if (!INTERNET_ADDRESS_IS_MAILBOX(ia)) {
            put(why, "a group, not an address");
        } else {
            const char* addr = internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(ia));
            // The parser reads past blanks inside an address (an old form); as typed, one is a slip.
            const std::string_view typed(text);
            const std::size_t open = typed.rfind('<');
            const std::string_view spec = open == std::string_view::npos
                                              ? typed
                                              : typed.substr(open + 1, typed.find('>', open) - open - 1);
            // For a text of blanks alone find_last_not_of gives npos, and npos + 1 wraps to 0,
            // which leaves an empty view.
            const std::string_view trimmedSpec = spec.substr(0, spec.find_last_not_of(" \t") + 1);
            const bool blank = trimmedSpec
                                   .substr(trimmedSpec.find_first_not_of(" \t") == std::string_view::npos
                                               ? 0
                                               : trimmedSpec.find_first_not_of(" \t"))
                                   .find_first_of(" \t") != std::string_view::npos;
            // A null addr is checked as an empty string and fails with "no @", so addr is not null
            // where it is put below.
            const std::string problem = blank ? "a blank inside the address" : formProblem(addr ? addr : "");
            if (!problem.empty()) {
                put(why, problem);
            } else {
                const char* shown = internet_address_get_name(ia);
                put(name, shown ? shown : "");
                put(address, addr);
                ok = 1;
            }
        }
    }
    if (list != nullptr) g_object_unref(list);
    return ok;
}

// The text as it is, in UTF-8: GMime's own choice of charset would recode a text that Latin-1 can hold.
GMimeObject* textPart(const char* subtype, const char* text) {
    // The caller owns the returned part and must release it after adding it to a multipart.
    GMimeTextPart* part = g_mime_text_part_new_with_subtype(subtype);
    GMimeStream* stream = g_mime_stream_mem_new_with_buffer(text, std::strlen(text));
    // The default encoding says that the bytes in the stream are not encoded yet; the transfer
    // encoding set on the part below is applied when the message is written.
    GMimeDataWrapper* content = g_mime_data_wrapper_new_with_stream(stream, GMIME_CONTENT_ENCODING_DEFAULT);
    // The wrapper holds its own reference to the stream, and the part one to the wrapper, so the
    // local references are given up as soon as they are handed on.
    g_object_unref(stream);
    g_mime_part_set_content(GMIME_PART(part), content);
    g_object_unref(content);
    g_mime_text_part_set_charset(part, "utf-8");
    // Quoted-printable keeps the lines short and the bytes ASCII, so the UTF-8 text survives
    // agents that pass seven bits.
    g_mime_part_set_content_encoding(GMIME_PART(part), GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE);
    return GMIME_OBJECT(part);
}

GMimeObject* attachment(const VeltroAttachment& a) {
    std::string type = a.mimeType;
    // "application/pdf" splits at 11 into "application" and "pdf". Without a slash the whole text
    // becomes the main type and the subtype falls back to octet-stream.
    const std::size_t slash = type.find('/');
    GMimePart* part = g_mime_part_new_with_type(
        type.substr(0, slash).c_str(),
        slash == std::string::npos ? "octet-stream" : type.substr(slash + 1).c_str());
    // The size is passed along because the data may hold zero bytes.
    GMimeStream* stream = g_mime_stream_mem_new_with_buffer(a.data, a.size);
    GMimeDataWrapper* content = g_mime_data_wrapper_new_with_stream(stream, GMIME_CONTENT_ENCODING_DEFAULT);
    g_object_unref(stream);
    g_mime_part_set_content(part, content);
    g_object_unref(content);
    g_mime_part_set_content_encoding(part, GMIME_CONTENT_ENCODING_BASE64);
    g_mime_object_set_disposition(GMIME_OBJECT(part), GMIME_DISPOSITION_ATTACHMENT);
    g_mime_part_set_filename(part, a.fileName);
    return GMIME_OBJECT(part);
}

// Builds a tree, mixed { alternative { plain, html }, attachments }, under the headers, then
// writes it to memory and appends it in one piece. Each parent takes its own reference to a child,
// so the local one is dropped right after the child is added, and releasing the message at the end
// frees the tree.
int buildMessage(const VeltroMail* mail, VeltroOutput out, VeltroOutput why) {
    initialise();
    GMimeMessage* message = g_mime_message_new(TRUE);
    g_mime_message_add_mailbox(message, GMIME_ADDRESS_TYPE_FROM, mail->from.name, mail->from.address);
    g_mime_message_add_mailbox(message, GMIME_ADDRESS_TYPE_TO, mail->to.name, mail->to.address);
    // These addresses go into a Bcc header because an agent that takes its recipients from the
    // headers learns of them there.
    for (std::size_t i = 0; i < mail->bccCount; ++i) {
        g_mime_message_add_mailbox(message, GMIME_ADDRESS_TYPE_BCC, mail->bcc[i].name, mail->bcc[i].address);
    }
    g_mime_message_set_subject(message, mail->subject, "utf-8");
    GDateTime* now = g_date_time_new_now_local();
    g_mime_message_set_date(message, now);
    g_date_time_unref(now);
    const char* at = std::strrchr(mail->from.address, '@');
    char* id = g_mime_utils_generate_message_id(at ? at + 1 : "localhost");
    g_mime_message_set_message_id(message, id);
    g_free(id);

    GMimeMultipart* alternative = g_mime_multipart_new_with_subtype("alternative");
    GMimeObject* text = textPart("plain", mail->text);
    GMimeObject* html = textPart("html", mail->html);
    // The order matters: in multipart/alternative the parts go from plainest to richest, and a
    // reader shows the last one it can. Swapped, most readers would show the plain text.
    g_mime_multipart_add(alternative, text);
    g_mime_multipart_add(alternative, html);
    g_object_unref(text);
    g_object_unref(html);
    GMimeMultipart* mixed = g_mime_multipart_new_with_subtype("mixed");
    g_mime_multipart_add(mixed, GMIME_OBJECT(alternative));
    g_object_unref(alternative);
    for (std::size_t i = 0; i < mail->attachmentCount; ++i) {
        GMimeObject* a = attachment(mail->attachments[i]);
        g_mime_multipart_add(mixed, a);
        g_object_unref(a);
    }
    g_mime_message_set_mime_part(message, GMIME_OBJECT(mixed));
    g_object_unref(mixed);

    GMimeStream* stream = g_mime_stream_mem_new();
    int ok = 1;
    if (g_mime_object_write_to_stream(GMIME_OBJECT(message), nullptr, stream) < 0) {
        put(why, "the message could not be written");
        ok = 0;
    } else {
        // The byte array still belongs to the stream, so it has to be appended before the stream
        // is released.
        GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(stream));
        if (out.append(out.to, reinterpret_cast<const char*>(bytes->data), bytes->len) != 0) {
            put(why, "not enough memory for the message");
            ok = 0;
        }
    }
    g_object_unref(stream);
    g_object_unref(message);
    return ok;
}

// The entries are matched by position, so their order must follow the declaration of
// VeltroMailFunctions.
constexpr VeltroMailFunctions functions{readMailbox, buildMessage};

}  // namespace

// The version must match exactly. A change to the table's layout needs a new mailFunctionsVersion,
// or a program and a module built apart would read each other's structures wrongly.
extern "C" __attribute__((visibility("default"))) const VeltroMailFunctions* veltro5MailFunctions(
    unsigned version) {
    return version == veltro::mailFunctionsVersion ? &functions : nullptr;
}
