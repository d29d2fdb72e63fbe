// The web-fetch receiver, and of_show_maker_news, which shows the maker's news page in a strip
// only once the maker's site has answered.
#include "app/n_internetresult.h"

#include "app/maker.h"


int n_internetresult::InternetData(const runtime::Blob &data)
{
    is_data = data; // code page 936, unchanged
    return 1;
}

void of_show_maker_news(runtime::BrowserStrip &ole_strip)
{
    ole_strip.SetVisible(false);
    // The fetch belongs to the strip: it ends with the strip's window.
    runtime::FetchPage(kMakerHomePage, ole_strip, [&ole_strip](std::optional<runtime::Page> page) {
        n_internetresult lnv_result;
        if (page)
            lnv_result.InternetData(page->bytes);
        if (lnv_result.is_data == "")
            return;
        ole_strip.SetVisible(true);
        ole_strip.Navigate(kMakerNewsPage);
    });
}
