// GDI: bitmaps loaded from files and copied into surfaces, and text drawn into them.
#pragma once

#include "platform/win_types.h"

constexpr UINT IMAGE_BITMAP = 0;
constexpr UINT LR_LOADFROMFILE = 0x10;
constexpr UINT LR_DEFAULTSIZE = 0x40;
constexpr DWORD SRCCOPY = 0x00CC0020;

constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;
constexpr int FW_NORMAL = 400;
constexpr DWORD SHIFTJIS_CHARSET = 128;
constexpr DWORD OUT_DEFAULT_PRECIS = 0;
constexpr DWORD CLIP_DEFAULT_PRECIS = 0;
constexpr DWORD PROOF_QUALITY = 2;
constexpr DWORD FIXED_PITCH = 0x1;
constexpr DWORD FF_MODERN = 0x30;

struct SIZE {
  LONG cx;
  LONG cy;
};

struct BITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  void *bmBits;
};

// LoadBitmapSurface: a .bmp file, named as the game names it, at its own size; null
// when it is missing or does not decode.
HANDLE LoadImageA(HINSTANCE instance, const char *name, UINT type, int width, int height,
                  UINT flags);
// LoadBitmapSurface: width and height of a bitmap.
int GetObjectA(HGDIOBJ object, int size, void *out);
HDC CreateCompatibleDC(HDC dc);
// Selects a bitmap or a font; returns the object of the same kind selected before.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
// SRCCOPY from a memory context's bitmap into a surface's context, converted to 565.
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
            DWORD rop);
BOOL DeleteDC(HDC dc);
BOOL DeleteObject(HGDIOBJ object);

// DrawTextAt: a font per glyph (cached inside the layer), drawn with a transparent
// background, clipped to the surface. Text is Shift-JIS.
HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outputPrecision,
                  DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, const char *faceName);
int SetBkMode(HDC dc, int mode);
COLORREF SetTextColor(HDC dc, COLORREF color);
BOOL TextOutA(HDC dc, int x, int y, const char *text, int length);
// The desktop host's dialogs: the width of the text (the sum of its advances) and the
// height of the font's cell.
BOOL GetTextExtentPoint32A(HDC dc, const char *text, int length, SIZE *size);

// Called by tests: GDI objects and device contexts alive.
int LiveGdiObjects();
