// The reducer that libxml2's HTML parser feeds, element by element, keeping only the small, safe
// subset the strip shows.
#include "runtime/net/page_reduce.h"

#include <libxml/HTMLparser.h>

#include <QColor>

#include <algorithm>
#include <cstring>
#include <cmath>
#include <mutex>
#include <vector>

namespace runtime {

namespace {

// The look of a run of text, as the elements around it set it.
struct Look {
    bool bold = false;
    bool italic = false;
    int size = 3;          // the HTML font size, 1 to 7
    QColor color;          // invalid: the page set none
    QColor background;     // the same
    QString link;          // an absolute http(s) address; empty: none
};

// An element of the page that is open.
struct Element {
    Look look;
    bool hidden = false;   // its content is not shown (scripts, styles, the head …)
    bool pre = false;      // its line ends are kept
    int block = 0;         // breaks around it: 1 a line, 2 a paragraph
    int tableDepth = 0;    // tables of the page around it, itself included
    bool tableKept = true; // the innermost of those stays a table (true outside tables)
    enum class Opened { Nothing, Table, Row, Cell } opened = Opened::Nothing;
};

// A table of the page that stays a table, open.
struct KeptTable {
    bool rowOpen = false;
    bool cellOpen = false;
    size_t row = SIZE_MAX;  // the element that opened the row, SIZE_MAX for none or an implied one
    size_t cell = SIZE_MAX; // the same for the cell
};

bool is(const char *name, std::initializer_list<const char *> names)
{
    return std::any_of(names.begin(), names.end(), [name](const char *n) { return std::strcmp(name, n) == 0; });
}

QString attribute(const xmlChar **attributes, const char *name)
{
    for (const xmlChar **a = attributes; a && a[0]; a += 2)
        if (std::strcmp(reinterpret_cast<const char *>(a[0]), name) == 0)
            return a[1] ? QString::fromUtf8(reinterpret_cast<const char *>(a[1])).trimmed() : QString();
    return {};
}

// A colour as pages write it: a name, "#rgb", "#rrggbb", or six hex digits
// without the "#".
QColor colorOf(const QString &text)
{
    if (text.isEmpty())
        return {};
    QColor c = QColor::fromString(text);
    if (!c.isValid() && text.size() == 6)
        c = QColor::fromString(QString(u'#') + text);
    return c.isValid() ? QColor(c.rgb()) : QColor();
}

double luminance(const QColor &c)
{
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// "+1", "-2", "5": an HTML font size relative to the one given, kept to 1 to 7.
int sizeOf(const QString &text, int current)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok)
        return current;
    const int size = text.startsWith(u'+') || text.startsWith(u'-') ? 3 + n : n;
    return std::clamp(size, 1, 7);
}

const char *cssSize(int size)
{
    static const char *const sizes[] = {"x-small", "small", "medium", "large", "x-large", "xx-large", "xx-large"};
    return sizes[size - 1];
}

class Reducer {
public:
    explicit Reducer(const QUrl &address) : address_(address) { open_.push_back(Element{}); }
    void setParser(htmlParserCtxtPtr parser) { parser_ = parser; }

    void start(const char *name, const xmlChar **attributes)
    {
        if (open_.size() > kMaxPageNesting) {
            xmlStopParser(parser_);
            return;
        }
        Element e = open_.back();
        e.opened = Element::Opened::Nothing;
        e.block = 0;
        if (is(name, {"script", "style", "head", "title", "noscript", "template", "iframe", "object", "embed",
                      "applet", "svg", "math", "select", "textarea", "option", "canvas", "audio", "video", "map",
                      "noframes", "xmp", "plaintext"}))
            e.hidden = true;
        else if (is(name, {"b", "strong", "th"}))
            e.look.bold = true;
        else if (is(name, {"i", "em", "cite", "var", "dfn", "address"}))
            e.look.italic = true;
        else if (is(name, {"big"}))
            e.look.size = std::min(7, e.look.size + 1);
        else if (is(name, {"small"}))
            e.look.size = std::max(1, e.look.size - 1);
        else if (name[0] == 'h' && name[1] >= '1' && name[1] <= '6' && name[2] == 0) {
            e.look.bold = true;
            e.look.size = std::max(3, 7 - (name[1] - '0'));
        } else if (is(name, {"font"})) {
            if (const QColor c = colorOf(attribute(attributes, "color")); c.isValid())
                e.look.color = c;
            e.look.size = sizeOf(attribute(attributes, "size"), e.look.size);
        } else if (is(name, {"a"})) {
            e.look.link = webLink(attribute(attributes, "href"));
        } else if (is(name, {"pre", "listing"})) {
            e.pre = true;
        }
        if (is(name, {"body", "table", "tr", "td", "th"}))
            if (const QColor c = colorOf(attribute(attributes, "bgcolor")); c.isValid())
                e.look.background = c;
        if (is(name, {"body"}))
            if (const QColor c = colorOf(attribute(attributes, "text")); c.isValid())
                e.look.color = c;
        open_.push_back(e);
        if (e.hidden)
            return;

        if (is(name, {"table"}))
            startTable();
        else if (is(name, {"tr"}))
            startRow();
        else if (is(name, {"td", "th"}))
            startCell(attribute(attributes, "colspan"));
        else if (is(name, {"br"}))
            breaks_ = std::min(breaks_ + 1, 2);
        else if (is(name, {"img"}))
            text(attribute(attributes, "alt"));
        else if (is(name, {"p", "h1", "h2", "h3", "h4", "h5", "h6", "ul", "ol", "dl", "blockquote", "hr"}))
            open_.back().block = 2;
        else if (is(name, {"div", "li", "dt", "dd", "center", "pre", "listing", "address", "form", "fieldset", "caption",
                           "section", "article", "header", "footer", "nav", "aside", "main", "figure", "figcaption"}))
            open_.back().block = 1;
        breaks_ = std::max(breaks_, open_.back().block);
    }

    void end()
    {
        if (open_.size() <= 1)
            return;
        const size_t at = open_.size() - 1;
        const Element e = open_.back();
        open_.pop_back();
        switch (e.opened) {
        case Element::Opened::Cell:
            if (!tables_.empty() && tables_.back().cellOpen && tables_.back().cell == at)
                closeCell();
            break;
        case Element::Opened::Row:
            if (!tables_.empty() && tables_.back().rowOpen && tables_.back().row == at)
                closeRow();
            break;
        case Element::Opened::Table:
            closeRow();
            out_ += QLatin1String("</table>");
            tables_.pop_back();
            containerEmpty_ = false;
            lastWasSpace_ = true;
            breaks_ = 0;
            break;
        case Element::Opened::Nothing:
            break;
        }
        breaks_ = std::max(breaks_, e.block);
    }

    void characters(const char *bytes, int length)
    {
        if (open_.back().hidden)
            return;
        text(QString::fromUtf8(bytes, length));
    }

    // What was shown, its open tables closed.
    QString result()
    {
        while (!tables_.empty()) {
            closeRow();
            out_ += QLatin1String("</table>");
            tables_.pop_back();
        }
        return out_;
    }

private:
    // Inside a table that stays a table, where its rows and cells go.
    bool inKeptTable() const { return open_.back().tableDepth > 0 && open_.back().tableKept && !tables_.empty(); }

    void startTable()
    {
        Element &e = open_.back();
        const bool keep = e.tableKept && e.tableDepth < kMaxTableNesting && cells_ < kMaxTableCells;
        if (!keep) {
            e.tableDepth += 1;
            e.tableKept = false;
            lineBreak();
            return;
        }
        if (inKeptTable())
            ensureCell();
        breaks_ = 0;
        lastWasSpace_ = true;
        e.tableDepth += 1;
        e.tableKept = true;
        e.opened = Element::Opened::Table;
        out_ += QLatin1String("<table border=\"0\" cellspacing=\"0\" cellpadding=\"2\">");
        tables_.push_back(KeptTable{});
    }

    void startRow()
    {
        if (!inKeptTable() || cells_ >= kMaxTableCells) {
            lineBreak();
            return;
        }
        closeRow();
        out_ += QLatin1String("<tr>");
        tables_.back().rowOpen = true;
        tables_.back().row = open_.size() - 1;
        open_.back().opened = Element::Opened::Row;
    }

    void startCell(const QString &colspan)
    {
        if (!inKeptTable() || cells_ >= kMaxTableCells) {
            space();
            return;
        }
        closeCell();
        ensureRow();
        const int span = std::clamp(colspan.toInt(), 1, 8);
        out_ += span > 1 ? QStringLiteral("<td colspan=\"%1\">").arg(span) : QStringLiteral("<td>");
        ++cells_;
        tables_.back().cellOpen = true;
        tables_.back().cell = open_.size() - 1;
        open_.back().opened = Element::Opened::Cell;
        containerEmpty_ = true;
        breaks_ = 0;
    }

    void ensureRow()
    {
        KeptTable &t = tables_.back();
        if (t.rowOpen)
            return;
        out_ += QLatin1String("<tr>");
        t.rowOpen = true;
        t.row = SIZE_MAX;
    }

    // Text or a table straight inside a table, outside its cells, goes into
    // a cell of its own.
    void ensureCell()
    {
        KeptTable &t = tables_.back();
        if (t.cellOpen)
            return;
        ensureRow();
        out_ += QLatin1String("<td>");
        ++cells_;
        t.cellOpen = true;
        t.cell = SIZE_MAX;
        containerEmpty_ = true;
        breaks_ = 0;
    }

    void closeCell()
    {
        KeptTable &t = tables_.back();
        if (!t.cellOpen)
            return;
        out_ += QLatin1String("</td>");
        t.cellOpen = false;
        t.cell = SIZE_MAX;
        containerEmpty_ = false;
        breaks_ = 0;
    }

    void closeRow()
    {
        closeCell();
        KeptTable &t = tables_.back();
        if (!t.rowOpen)
            return;
        out_ += QLatin1String("</tr>");
        t.rowOpen = false;
        t.row = SIZE_MAX;
    }

    void lineBreak() { breaks_ = std::max(breaks_, 1); }
    void space() { pendingSpace_ = true; }

    QString webLink(const QString &href) const
    {
        if (href.isEmpty())
            return {};
        const QUrl target = address_.resolved(QUrl(href));
        const QString scheme = target.scheme().toLower();
        if ((scheme != QLatin1String("http") && scheme != QLatin1String("https")) || target.host().isEmpty())
            return {};
        const QString link = target.toString(QUrl::FullyEncoded);
        return link.size() <= kMaxLinkChars ? link : QString();
    }

    // The opening and closing tags of a run of text in the look given.
    std::pair<QString, QString> tags(const Look &look) const
    {
        QString style;
        if (look.bold)
            style += QLatin1String("font-weight:bold;");
        if (look.italic)
            style += QLatin1String("font-style:italic;");
        if (look.size != 3)
            style += QStringLiteral("font-size:%1;").arg(QLatin1String(cssSize(look.size)));
        // A colour stays only with the background it was chosen for, and
        // only where the two keep the text readable; the strip's own black
        // on white stands in for a colour the page did not set.
        if (look.color.isValid() || look.background.isValid()) {
            const QColor color = look.color.isValid() ? look.color : QColor(Qt::black);
            const QColor background = look.background.isValid() ? look.background : QColor(Qt::white);
            if (contrast(color, background) >= kMinContrast)
                style += QStringLiteral("color:%1;background-color:%2;").arg(color.name(), background.name());
        }
        QString open, close;
        if (!look.link.isEmpty()) {
            open = QStringLiteral("<a href=\"%1\">").arg(look.link.toHtmlEscaped());
            close = QStringLiteral("</a>");
        }
        if (!style.isEmpty()) {
            open += QStringLiteral("<span style=\"%1\">").arg(style);
            close.prepend(QLatin1String("</span>"));
        }
        return {open, close};
    }

    // A run of the page's text: spaces and line ends fold into one space
    // (line ends into breaks inside pre), a long word gets places to break,
    // and the page ends where the shown text reaches its bound.
    void text(const QString &raw)
    {
        const Element &e = open_.back();
        QString run;
        for (const QChar c : raw) {
            if (c.isSpace() || c == QChar(0xfeff)) {
                if (e.pre && c == u'\n')
                    breaks_ = std::min(breaks_ + 1, 2);
                else
                    pendingSpace_ = true;
                continue;
            }
            if (c.category() == QChar::Other_Control)
                continue;
            if (shown_ >= kMaxShownChars || out_.size() >= kMaxReducedChars) {
                xmlStopParser(parser_);
                break;
            }
            if (run.isEmpty() || breaks_ > 0) {
                flushRun(e, run);
                beginRun();
            }
            if (pendingSpace_) {
                if (!lastWasSpace_) {
                    run += u' ';
                    ++shown_;
                }
                pendingSpace_ = false;
                wordChars_ = 0;
            }
            if (++wordChars_ > kMaxWordChars) {
                run += QChar(0x200b);
                wordChars_ = 1;
            }
            run += c;
            ++shown_;
            lastWasSpace_ = false;
        }
        flushRun(e, run);
    }

    // Before a run of letters: text straight inside a table goes into a cell
    // of its own, and the breaks owed come first (none at the start of a
    // cell or of the page).
    void beginRun()
    {
        if (inKeptTable() && !tables_.back().cellOpen)
            ensureCell();
        if (breaks_ > 0 && !containerEmpty_)
            for (int i = 0; i < breaks_; ++i)
                out_ += QLatin1String("<br>");
        if (breaks_ > 0 || containerEmpty_) {
            lastWasSpace_ = true;
            pendingSpace_ = false;
            wordChars_ = 0;
        }
        breaks_ = 0;
        containerEmpty_ = false;
    }

    void flushRun(const Element &e, QString &run)
    {
        if (run.isEmpty())
            return;
        const auto [open, close] = tags(e.look);
        out_ += open;
        out_ += run.toHtmlEscaped();
        out_ += close;
        run.clear();
    }

    QUrl address_;
    htmlParserCtxtPtr parser_ = nullptr;
    QString out_;
    std::vector<Element> open_;     // the page's open elements; the first stands for the page itself
    std::vector<KeptTable> tables_; // the open tables that stay tables, innermost last
    int shown_ = 0;                 // characters of text shown
    int cells_ = 0;                 // table cells made
    int wordChars_ = 0;             // letters since the last break opportunity
    int breaks_ = 0;                // line breaks owed before the next text (2: a paragraph)
    bool pendingSpace_ = false;     // a space owed before the next letter
    bool lastWasSpace_ = true;      // the text shown so far ends in a space or a break
    bool containerEmpty_ = true;    // nothing shown yet in the page or the open cell
};

} // namespace

QString ReducedPage(const QString &html, const QUrl &address)
{
    static std::once_flag initialized;
    std::call_once(initialized, xmlInitParser);

    Reducer reducer(address);
    htmlSAXHandler sax{};
    sax.startElement = [](void *r, const xmlChar *name, const xmlChar **attributes) {
        static_cast<Reducer *>(r)->start(reinterpret_cast<const char *>(name), attributes);
    };
    sax.endElement = [](void *r, const xmlChar *) { static_cast<Reducer *>(r)->end(); };
    sax.characters = [](void *r, const xmlChar *bytes, int length) {
        static_cast<Reducer *>(r)->characters(reinterpret_cast<const char *>(bytes), length);
    };
    sax.cdataBlock = sax.characters;

    // The text comes as UTF-8 whatever its page's meta tag says: the charset
    // was read before.
    const QByteArray utf8 = html.toUtf8();
    const htmlParserCtxtPtr parser = htmlCreatePushParserCtxt(&sax, &reducer, nullptr, 0, nullptr, XML_CHAR_ENCODING_UTF8);
    if (!parser)
        return {};
    reducer.setParser(parser);
    htmlCtxtUseOptions(parser, HTML_PARSE_RECOVER | HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING |
                                   HTML_PARSE_IGNORE_ENC);
    htmlParseChunk(parser, utf8.constData(), static_cast<int>(utf8.size()), 1);
    htmlFreeParserCtxt(parser);
    return reducer.result();
}

} // namespace runtime
