// FetchPage, through the fetcher a test put in or else over HTTP, and the internet service's
// fetch that waits for its page.
#include "runtime/net/inet.h"

#include "runtime/net/http_fetch.h"
#include "runtime/script/script_state.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QUrl>

namespace runtime {

namespace {

PageFetcher &fetcher()
{
    static PageFetcher f;
    return f;
}

} // namespace

void SetPageFetcher(PageFetcher f) { fetcher() = std::move(f); }

void FetchPage(const String &url, QObject &owner, PageDone done)
{
    if (!fetcher()) {
        FetchHttp(QUrl::fromUserInput(ToQString(url)), owner, std::move(done));
        return;
    }
    fetcher()(url, [owner = QPointer<QObject>(&owner), done = std::move(done)](std::optional<Page> page) {
        if (owner)
            done(std::move(page));
    });
}

int Inet::GetURL(const String &url, InternetResult &result)
{
    bool arrived = false;
    std::optional<Page> page;
    QEventLoop loop;
    // The fetch belongs to the wait and ends with it: an answer after the
    // time-out reaches nobody.
    QObject waiting;
    FetchPage(url, waiting, [&](std::optional<Page> answer) {
        arrived = true;
        page = std::move(answer);
        loop.quit();
    });
    if (!arrived) {
        QTimer::singleShot(kGetUrlTimeout, &loop, &QEventLoop::quit);
        RunNestedLoop([&] { loop.exec(QEventLoop::ExcludeUserInputEvents); });
    }
    if (!page)
        return -1;
    result.InternetData(page->bytes);
    return 1;
}

} // namespace runtime
