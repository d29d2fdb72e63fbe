#include "runtime/net/inet.h"

#include "runtime/net/http_fetch.h"
#include "runtime/script/script_state.h"

#include <QEventLoop>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace runtime {

namespace {

PageFetcher &fetcher()
{
    static PageFetcher f;
    return f;
}

// The address as a browser's address bar reads it: a bare host name is an
// http:// address.
void fetchFromNetwork(const String &url, PageDone done)
{
    FetchHttp(QUrl::fromUserInput(ToQString(url)), std::move(done));
}

} // namespace

void SetPageFetcher(PageFetcher f) { fetcher() = std::move(f); }

void FetchPage(const String &url, PageDone done)
{
    if (fetcher())
        fetcher()(url, std::move(done));
    else
        fetchFromNetwork(url, std::move(done));
}

int Inet::GetURL(const String &url, InternetResult &result)
{
    // The answer, shared with the fetch: one that comes after the time-out
    // finds nobody waiting and is dropped.
    struct Answer {
        bool arrived = false;
        std::optional<Page> page;
        QEventLoop *loop = nullptr;
    };
    auto answer = std::make_shared<Answer>();
    FetchPage(url, [answer](std::optional<Page> page) {
        answer->arrived = true;
        answer->page = std::move(page);
        if (answer->loop)
            answer->loop->quit();
    });
    if (!answer->arrived) {
        QEventLoop loop;
        QTimer::singleShot(kGetUrlTimeout, &loop, &QEventLoop::quit);
        answer->loop = &loop;
        RunNestedLoop([&] { loop.exec(QEventLoop::ExcludeUserInputEvents); });
        answer->loop = nullptr;
    }
    if (!answer->arrived || !answer->page) {
        answer->arrived = true; // a late answer is dropped
        return -1;
    }
    result.InternetData(answer->page->bytes);
    return 1;
}

} // namespace runtime
