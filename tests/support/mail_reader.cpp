/*
 * Parses a raw mail held in memory with GMime and walks its parts, keeping the decoded content of
 * a text part of the wanted subtype.
 */
#include "support/mail_reader.h"

#include <gmime/gmime.h>

namespace veltro::test {
namespace {

struct Wanted {
    std::string subtype;
    std::string text;
};

}  // namespace

std::string textPart(const std::string& raw, const std::string& subtype) {
    // GMime must be set up before its other calls; a static initialised by a lambda does that on
    // the first call alone.
    static const bool ready = [] {
        g_mime_init();
        return true;
    }();
    (void)ready;
    GMimeStream* stream = g_mime_stream_mem_new_with_buffer(raw.data(), raw.size());
    GMimeParser* parser = g_mime_parser_new_with_stream(stream);
    GMimeMessage* message = g_mime_parser_construct_message(parser, nullptr);
    g_object_unref(parser);
    g_object_unref(stream);
    if (message == nullptr) return {};
    Wanted wanted{subtype, {}};
    g_mime_message_foreach(
        message,
        [](GMimeObject*, GMimeObject* part, gpointer data) {
            if (!GMIME_IS_PART(part)) return;
            auto& want = *static_cast<Wanted*>(data);
            GMimeContentType* type = g_mime_object_get_content_type(part);
            if (std::string(g_mime_content_type_get_media_type(type)) != "text" ||
                g_mime_content_type_get_media_subtype(type) != want.subtype)
                return;
            GMimeStream* out = g_mime_stream_mem_new();
            // Writing through the wrapper undoes base64 or quoted-printable, but leaves the part's
            // character set as it is.
            g_mime_data_wrapper_write_to_stream(g_mime_part_get_content(GMIME_PART(part)), out);
            GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(out));
            // The bytes belong to the stream, so they are copied before it is released. A later
            // matching part replaces an earlier one.
            want.text.assign(reinterpret_cast<const char*>(bytes->data), bytes->len);
            g_object_unref(out);
        },
        &wanted);
    g_object_unref(message);
    return wanted.text;
}

}  // namespace veltro::test
