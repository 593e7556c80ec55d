/*
 * Takes a picture of a window by repainting it, copying its client area from the screen into a
 * bitmap and letting GDI+ write that as PNG. Two guard classes own the GDI+ session and the GDI
 * handles, so an early return releases them too. The pixels are the screen's own, so a window
 * lying on top would be in the picture.
 */
#include "WindowImage.h"

#include <gdiplus.h>

#include <string>

namespace crewcall {

namespace {

// The system's PNG encoder.
constexpr CLSID kPngEncoder = {0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};

class GdiplusSession {
public:
    GdiplusSession() {
        const Gdiplus::GdiplusStartupInput input;
        ok_ = Gdiplus::GdiplusStartup(&token_, &input, nullptr) == Gdiplus::Ok;
    }
    ~GdiplusSession() {
        if (ok_) Gdiplus::GdiplusShutdown(token_);
    }
    GdiplusSession(const GdiplusSession&) = delete;
    GdiplusSession& operator=(const GdiplusSession&) = delete;
    explicit operator bool() const { return ok_; }

private:
    ULONG_PTR token_ = 0;
    bool ok_ = false;
};

// A bitmap of the screen's format with a memory device context drawing into it.
class ScreenCopy {
public:
    // Members are initialised in declaration order, which these initialisers rely on. The bitmap
    // is made from the screen's context because a new memory context holds a monochrome bitmap,
    // and one compatible with that would be monochrome too.
    ScreenCopy(int width, int height)
        : screen_(::GetDC(nullptr)), memory_(::CreateCompatibleDC(screen_)),
          bitmap_(::CreateCompatibleBitmap(screen_, width, height)), old_(::SelectObject(memory_, bitmap_)) {}
    ~ScreenCopy() {
        ::SelectObject(memory_, old_);
        ::DeleteObject(bitmap_);
        ::DeleteDC(memory_);
        ::ReleaseDC(nullptr, screen_);
    }
    ScreenCopy(const ScreenCopy&) = delete;
    ScreenCopy& operator=(const ScreenCopy&) = delete;

    // Call it before Bitmap(), which takes the bitmap out of the memory context.
    bool CopyFrom(const RECT& area) {
        return ::BitBlt(memory_, 0, 0, area.right - area.left, area.bottom - area.top, screen_, area.left, area.top,
                        SRCCOPY);
    }
    HBITMAP Bitmap() const {
        ::SelectObject(memory_, old_);  // a bitmap selected into a context cannot be read
        return bitmap_;
    }

private:
    HDC screen_;
    HDC memory_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
};

}  // namespace

bool SaveWindowImage(HWND window, const char* path) {
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    ::GdiFlush();
    // Client coordinates start at 0,0; mapping both corners turns them into screen coordinates:
    // 800 by 600 at (100,50) becomes 100,50,900,650.
    RECT area{};
    if (!::GetClientRect(window, &area)) return false;
    ::MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&area), 2);
    const GdiplusSession gdiplus;
    if (!gdiplus) return false;
    ScreenCopy copy(area.right - area.left, area.bottom - area.top);
    if (!copy.CopyFrom(area)) return false;
    // Locals die in reverse order: the picture goes before the GDI bitmap it was made from, and
    // both before GDI+ shuts down.
    Gdiplus::Bitmap picture(copy.Bitmap(), nullptr);
    const std::string narrow(path);
    const std::wstring wide(narrow.begin(), narrow.end());
    return picture.Save(wide.c_str(), &kPngEncoder, nullptr) == Gdiplus::Ok;
}

}  // namespace crewcall
