// What the browser strip shows of a web page: a small, safe subset of it.
//
// Qt's rich-text view lays text out on the event loop's thread, and some
// pages cost it minutes (tables inside tables, an unbroken word of a million
// letters, thousands of nested blocks). So a page is reduced, on a worker
// thread, by libxml2's HTML parser to what the strip can show at once: text,
// line and paragraph breaks, bold, italic, sizes, colours, links to web pages
// and shallow tables, within the bounds below. Pictures are left out (their
// alternative text stays) and nothing of the page names a resource to load.
#pragma once

#include <QString>
#include <QUrl>

namespace runtime {

// Elements inside one another: the page ends where it goes deeper.
inline constexpr int kMaxPageNesting = 256;
// Characters of text shown: the page ends there.
inline constexpr int kMaxShownChars = 10000;
// Tables inside one another that stay tables; deeper ones are flattened into
// lines of text.
inline constexpr int kMaxTableNesting = 2;
// Table cells in the whole page; the tables that come after are flattened.
inline constexpr int kMaxTableCells = 100;
// Characters of the reduced page, its tags included: the page ends there.
inline constexpr int kMaxReducedChars = 1 << 18;
// Characters of a link's address; a longer one is no link.
inline constexpr int kMaxLinkChars = 2048;
// Letters without a break opportunity: a longer word may break there.
inline constexpr int kMaxWordChars = 40;
// The least contrast between a text's colour and its background for the page
// to keep them (WCAG's ratio, 1 to 21): a pair that would hide the text shows
// in the strip's own colours.
inline constexpr double kMinContrast = 3.0;

// The page's HTML as the strip shows it; links are made absolute against the
// page's address, and only those to http and https pages stay links. Safe
// to run on any thread.
QString ReducedPage(const QString &html, const QUrl &address);

} // namespace runtime
