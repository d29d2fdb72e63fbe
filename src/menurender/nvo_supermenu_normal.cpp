// A plain (not highlighted) item in each of the five backgrounds: its icon column, check mark
// or icon, separator line and text.
#include "menurender/nvo_supermenu_class.h"
#include "menurender/nvo_supermenu_itemtext.h"

#include "runtime/draw/colors.h"
#include "runtime/ui/menu.h"
#include "runtime/win32/shapes.h"

using namespace runtime;

namespace {

// Draws from (x1, y1) to (x2, y2) with whichever pen is selected into hdc. Moving the current
// position first keeps each segment separate from whatever was drawn before.
void line(DeviceContext hdc, int x1, int y1, int x2, int y2)
{
    MoveToEx(hdc, x1, y1);
    LineTo(hdc, x2, y2);
}

// Fills rect with a brush made for this one call and deletes it afterwards, so no brush outlives
// the fill.
void fillSolid(DeviceContext hdc, const tagrect &rect, long colour)
{
    const GdiObject hbrush = CreateSolidBrush(colour);
    FillRect(hdc, rect, hbrush);
    DeleteObject(hbrush);
}

} // namespace

// A plain item: its background and icon column, the check mark or icon, a
// disabled "-" item's separator line, and its text.
void nvo_supermenu_class::of_drawnormalitem(int ai_menubkstyle, DeviceContext hdc, tagrect &ast_rect,
                                            const ust_menuinfo &ast_menuinfo)
{
    const String ls_itemname = of_itemtext(ast_menuinfo, menubkstyle);
    const MenuItem &lm_menupt = *ast_menuinfo.menupt;
    const String &ls_shortcutkey = ast_menuinfo.shortcutkey;
    const long L = ast_rect.left, T = ast_rect.top, R = ast_rect.right, B = ast_rect.bottom;

    // The background style picks the fill. The white, gray and gray-xp looks share one path: the
    // item, then a 20-pixel icon column at its left, then that column's edges. The amb look paints
    // white with a 22-pixel button-face column. Any other value gets the system menu colour and no
    // column.
    switch (ai_menubkstyle) {
    case style_bkwhite:
    case style_bkgray:
    case style_bkgray_xp: {
        if (ai_menubkstyle == style_bkgray)
            fillSolid(hdc, ast_rect, RGB(221, 227, 235));
        else
            FillRect(hdc, ast_rect, GetStockObject(StockObject::WhiteBrush));
        // The icon column spans the item's full height from its left edge; for example, L = 0
        // gives x from 0 to 20.
        const tagrect rtmp{L, T, L + 20, B};
        if (ai_menubkstyle == style_bkwhite)
            fillSolid(hdc, rtmp, RGB(240, 240, 240));
        else if (ai_menubkstyle == style_bkgray)
            fillSolid(hdc, rtmp, RGB(156, 171, 186));
        else
            FillRect(hdc, rtmp, GetStockObject(StockObject::LightGrayBrush));
        // The pen is selected for the column's lines. The previous pen is put back before the new
        // one is deleted, so the pen is no longer selected when it is deleted.
        const GdiObject hpen = CreatePen(0, ai_menubkstyle == style_bkwhite ? RGB(200, 200, 200) : RGB(127, 136, 147));
        const GdiObject holdpen = SelectObject(hdc, hpen);
        line(hdc, L, T, L, B);
        // The column's top edge at the top of the menu, whichever item this is.
        if (ai_menubkstyle != style_bkwhite)
            line(hdc, L, 0, L + 19, 0);
        line(hdc, L + 20, T, L + 20, B);
        SelectObject(hdc, holdpen);
        DeleteObject(hpen);
        break;
    }
    case style_bkamb:
        FillRect(hdc, ast_rect, GetStockObject(StockObject::WhiteBrush));
        FillRect(hdc, tagrect{L, T, L + 22, B}, GetSysColorBrush(SystemColor::ButtonFace));
        break;
    default:
        FillRect(hdc, ast_rect, GetSysColorBrush(SystemColor::Menu));
        break;
    }

    // An enabled item ends in this branch, with its text in the normal menu colour. A checked item
    // shows the check mark in place of its icon.
    if (lm_menupt.Enabled()) {
        if (lm_menupt.Checked())
            of_drawchecked(hdc, ast_rect);
        else if (of_hasicon(ast_menuinfo))
            DrawIconEx(hdc, L + 3, T + 3, ast_menuinfo.hicon, 16, 16);
        // The text starts 24 pixels right of the item's left edge, clear of the column and the
        // 16-pixel icon drawn at L + 3, and 4 pixels below its top.
        ast_rect.left = L + 24;
        ast_rect.top = T + 4;
        of_drawtext(hdc, ls_itemname, ls_shortcutkey, ast_rect, true);
        return;
    }

    // A disabled item whose text is "-" gets a line across the item's vertical middle; for
    // example, T = 40 and B = 48 put it at y = 44.
    if (ls_itemname == "-") {
        int li_middpos = static_cast<short>((T + B) / 2);
        // Looks with an icon column start the single line at L + 22, past the column. The others
        // draw a gray line and a white one a pixel below it, forming an etched groove.
        if (menubkstyle == style_bkwhite || menubkstyle == style_bkgray || menubkstyle == style_bkgray_xp) {
            const GdiObject hpen = CreatePen(0, RGB(172, 168, 153));
            const GdiObject holdpen = SelectObject(hdc, hpen);
            line(hdc, L + 22, li_middpos, R, li_middpos);
            SelectObject(hdc, holdpen);
            DeleteObject(hpen);
        } else {
            const GdiObject hpen = CreatePen(0, RGB(128, 128, 128));
            const GdiObject holdpen = SelectObject(hdc, hpen);
            line(hdc, L - 4, li_middpos, R - 1, li_middpos);
            SelectObject(hdc, holdpen);
            DeleteObject(hpen);
            SelectObject(hdc, GetStockObject(StockObject::WhitePen));
            li_middpos += 1;
            line(hdc, L - 4, li_middpos, R - 1, li_middpos);
            SelectObject(hdc, holdpen);
        }
    }
    // Every disabled item, a "-" item included, goes on to its grayed icon, if it has one, and to
    // of_drawtext with ab_enabled false.
    if (of_hasicon(ast_menuinfo))
        DrawDisabledIcon(hdc, L + 3, T + 3, ast_menuinfo.hicon, 16, 16);
    ast_rect.left = L + 24;
    ast_rect.top = T + 4;
    of_drawtext(hdc, ls_itemname, ls_shortcutkey, ast_rect, false);
}
