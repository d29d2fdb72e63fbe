// Reading a page's bytes as text: the byte-order mark, the charset the server or a meta tag
// names, or GB18030.
#include "runtime/net/page_text.h"

#include <QStringDecoder>

#include <algorithm>
#include <cctype>

namespace runtime {

namespace {

// How far into a page browsers look for its meta charset.
constexpr size_t kMetaScanBytes = 1024;

std::string lower(std::string_view s)
{
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

// Labels that name code page 936 or a subset of it: read as GB18030, which
// reads all of them, as browsers do.
std::string decoderFor(const std::string &charset)
{
    if (charset == "gb2312" || charset == "gbk" || charset == "x-gbk" || charset == "cp936" || charset == "gb_2312-80"
        || charset == "chinese" || charset == "csgb2312" || charset == "iso-ir-58")
        return "gb18030";
    return charset;
}

// The Unicode encodings a label names, as browsers read the labels; nothing
// for any other charset.
std::optional<QStringConverter::Encoding> unicodeNamedBy(const std::string &charset)
{
    if (charset == "utf-8" || charset == "utf8" || charset == "unicode-1-1-utf-8")
        return QStringConverter::Utf8;
    if (charset == "utf-16" || charset == "utf-16le" || charset == "unicode" || charset == "ucs-2")
        return QStringConverter::Utf16LE;
    if (charset == "utf-16be" || charset == "unicodefffe")
        return QStringConverter::Utf16BE;
    return std::nullopt;
}

// The encoding a byte-order mark at the start names, and the mark's length.
std::optional<std::pair<QStringConverter::Encoding, size_t>> byteOrderMark(std::string_view bytes)
{
    if (bytes.substr(0, 3) == "\xef\xbb\xbf")
        return std::pair(QStringConverter::Utf8, size_t{3});
    if (bytes.substr(0, 2) == "\xff\xfe")
        return std::pair(QStringConverter::Utf16LE, size_t{2});
    if (bytes.substr(0, 2) == "\xfe\xff")
        return std::pair(QStringConverter::Utf16BE, size_t{2});
    return std::nullopt;
}

// Bytes in a Unicode encoding: a sequence that cannot be read becomes
// U+FFFD, and the text goes on in the same encoding and byte order.
QString decoded(std::string_view bytes, QStringConverter::Encoding encoding)
{
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    // The UTF-16 decoder passes a surrogate without its pair through.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            text[i] = QChar::ReplacementCharacter;
    }
    return text;
}

} // namespace

std::string CharsetNamedIn(std::string_view text)
{
    const std::string s = lower(text);
    for (size_t at = s.find("charset"); at != std::string::npos; at = s.find("charset", at + 1)) {
        size_t i = at + 7;
        while (i < s.size() && isSpace(s[i]))
            ++i;
        if (i >= s.size() || s[i] != '=')
            continue;
        ++i;
        while (i < s.size() && isSpace(s[i]))
            ++i;
        if (i < s.size() && (s[i] == '"' || s[i] == '\''))
            ++i;
        size_t end = i;
        while (end < s.size() && (std::isalnum(static_cast<unsigned char>(s[end])) || s[end] == '-' || s[end] == '_'
                                  || s[end] == '.' || s[end] == ':'))
            ++end;
        if (end > i)
            return s.substr(i, end - i);
    }
    return "";
}

std::string MetaCharset(std::string_view html)
{
    const std::string head = lower(html.substr(0, kMetaScanBytes));
    for (size_t at = head.find("<meta"); at != std::string::npos; at = head.find("<meta", at + 5)) {
        const size_t end = head.find('>', at);
        const std::string charset =
            CharsetNamedIn(std::string_view(head).substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (!charset.empty())
            return charset;
    }
    return "";
}

QString PageText(const Page &page)
{
    const std::string_view bytes = page.bytes;
    if (const auto mark = byteOrderMark(bytes))
        return decoded(bytes.substr(mark->second), mark->first);
    const std::string header = CharsetNamedIn(page.contentType);
    // A meta tag is read in ASCII: one that names UTF-16 was not written in it,
    // and the page is read as UTF-8.
    std::string meta = MetaCharset(bytes);
    if (const auto named = unicodeNamedBy(meta); named && *named != QStringConverter::Utf8)
        meta = "utf-8";
    for (const std::string &charset : {header, meta, std::string("gb18030")}) {
        if (charset.empty())
            continue;
        if (const auto unicode = unicodeNamedBy(charset))
            return decoded(bytes, *unicode);
        if (const auto utf8 = CharsetToUtf8(bytes, decoderFor(charset)))
            return QString::fromUtf8(utf8->data(), static_cast<qsizetype>(utf8->size()));
    }
    return ToQString(page.bytes);
}

} // namespace runtime
