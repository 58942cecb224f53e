/*
 * Stands in for the windowing calls of Win32 on top of CurrentHost, which supplies the real
 * window, the clock, the message boxes and idle time. Registered classes, windows, the message
 * queue and the pending quit live in one static state. A class must be registered before
 * CreateWindowExA can find its procedure; posted messages wait in the queue until PeekMessageA
 * takes them and DispatchMessageA hands them to that procedure. The last functions convert text
 * between code page 932 and the game's view of it.
 */
#include "platform/win32.h"

#include <deque>
#include <list>
#include <map>
#include <string>

#include "platform/encoding.h"
#include "platform/faults.h"
#include "platform/files.h"
#include "platform/gdi/objects.h"
#include "platform/host.h"
#include "platform/win32/wide_text.h"

struct Window {
  WNDPROC procedure;
  bool visible = false;
  bool destroyed = false;
};

struct ModuleInstance {};

const char *const IDC_ARROW = "IDC_ARROW";

namespace {

struct Windowing {
  std::map<std::string, WNDCLASSA> classes;
  // A list, because the address of an element is its HWND and must not move as windows are added.
  std::list<Window> windows;
  std::deque<MSG> queue;
  bool quitPending = false;
  int quitCode = 0;
};

Windowing &State() {
  static Windowing state;
  return state;
}

// Compares addresses without dereferencing the handle, so null or a stale handle is simply not
// live. Destroyed windows stay in the list until ResetWindowing, which keeps a new window from
// getting an old one's address.
bool IsLive(HWND window) {
  for (auto &w : State().windows)
    if (&w == window)
      return !w.destroyed;
  return false;
}

LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!IsLive(window))
    return 0;
  return window->procedure(window, message, wParam, lParam);
}

GdiObject *StockObject(GdiObject::Kind kind) {
  auto *object = new GdiObject(kind);
  // These objects are made once per function static and live until the program ends.
  object->stock = true;
  return object;
}

} // namespace

BOOL SetRect(RECT *rect, int left, int top, int right, int bottom) {
  if (!rect)
    return FALSE;
  *rect = {left, top, right, bottom};
  return TRUE;
}

HINSTANCE ProgramInstance() {
  static ModuleInstance instance;
  return &instance;
}

ATOM RegisterClassA(const WNDCLASSA *windowClass) {
  if (FaultActive("RegisterClassA") || !windowClass || !windowClass->lpszClassName ||
      !windowClass->lpfnWndProc)
    return 0;
  auto &classes = State().classes;
  if (classes.contains(windowClass->lpszClassName))
    return 0;
  classes[windowClass->lpszClassName] = *windowClass;
  // Classes leave the map only in ResetWindowing, so the count works as a distinct atom: 1 for the
  // first class, 2 for the second. Zero is left to mean failure.
  return static_cast<ATOM>(classes.size());
}

// The program holds no icon resource of the name the game asks for.
HICON LoadIconA(HINSTANCE, const char *) {
  return nullptr;
}

HCURSOR LoadCursorA(HINSTANCE, const char *) {
  static GdiObject *arrow = StockObject(GdiObject::Kind::Cursor);
  return arrow;
}

HGDIOBJ GetStockObject(int) {
  static GdiObject *blackBrush = StockObject(GdiObject::Kind::Brush);
  return blackBrush;
}

HWND CreateWindowExA(DWORD, const char *className, const char *title, DWORD, int, int, int, int,
                     HWND, HMENU, HINSTANCE, void *) {
  if (FaultActive("CreateWindowExA") || !className)
    return nullptr;
  auto found = State().classes.find(className);
  if (found == State().classes.end())
    return nullptr;
  // Asked of the host last, so that an unknown class opens nothing on the screen.
  if (!CurrentHost().OpenWindow(title ? title : ""))
    return nullptr;
  State().windows.push_back(Window{found->second.lpfnWndProc});
  return &State().windows.back();
}

BOOL ShowWindow(HWND window, int) {
  if (!IsLive(window))
    return FALSE;
  bool wasVisible = window->visible;
  // Set before the message goes out, so that a ShowWindow from inside the procedure does not
  // activate the window twice. The return value tells the earlier state, hence FALSE on the first
  // call.
  window->visible = true;
  if (!wasVisible)
    Send(window, WM_ACTIVATE, WA_ACTIVE, 0);
  return wasVisible ? TRUE : FALSE;
}

BOOL UpdateWindow(HWND window) {
  return IsLive(window) ? TRUE : FALSE;
}

BOOL PeekMessageA(MSG *message, HWND, UINT, UINT, UINT) {
  auto &state = State();
  // The host gets its turn only when nothing is waiting; whatever it posts meanwhile is picked up
  // just below, in the same call.
  if (state.queue.empty() && !state.quitPending)
    CurrentHost().Idle();
  if (!state.queue.empty()) {
    *message = state.queue.front();
    state.queue.pop_front();
    return TRUE;
  }
  // Reached with an empty queue, so messages posted before or after PostQuitMessage still come
  // ahead of WM_QUIT. The flag is cleared to deliver it once.
  if (state.quitPending) {
    state.quitPending = false;
    *message = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(state.quitCode), 0};
    CurrentHost().OnQuit(state.quitCode);
    return TRUE;
  }
  return FALSE;
}

BOOL TranslateMessage(const MSG *) {
  return FALSE;
}

LRESULT DispatchMessageA(const MSG *message) {
  return Send(message->hwnd, message->message, message->wParam, message->lParam);
}

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM, LPARAM) {
  if (message == WM_CLOSE && IsLive(window)) {
    // The window must still be live here, or Send would drop WM_DESTROY. Marked destroyed
    // afterwards, it gets nothing more, not even messages already queued for it.
    Send(window, WM_DESTROY, 0, 0);
    window->destroyed = true;
  }
  return 0;
}

void PostQuitMessage(int exitCode) {
  State().quitPending = true;
  State().quitCode = exitCode;
}

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!IsLive(window))
    return FALSE;
  State().queue.push_back(MSG{window, message, wParam, lParam});
  return TRUE;
}

bool PostToMainWindow(UINT message, WPARAM wParam, LPARAM lParam) {
  auto &windows = State().windows;
  // Newest first: the last window created that is not destroyed counts as the main one.
  for (auto it = windows.rbegin(); it != windows.rend(); ++it)
    if (!it->destroyed)
      return PostMessageA(&*it, message, wParam, lParam) != FALSE;
  return false;
}

int MessageBoxA(HWND owner, const char *text, const char *caption, UINT type) {
  HWND activeOwner = IsLive(owner) ? owner : nullptr;
  if (activeOwner)
    Send(activeOwner, WM_ACTIVATE, WA_INACTIVE, 0);
  int answer = CurrentHost().AskBox(activeOwner, text ? text : "", caption ? caption : "", type);
  // Send checks the window again, as it may have been destroyed while the box was open.
  if (activeOwner)
    Send(activeOwner, WM_ACTIVATE, WA_ACTIVE, 0);
  // Without the MB_OKCANCEL bit the host's answer is dropped and the box counts as confirmed.
  return (type & MB_OKCANCEL) != 0 ? answer : IDOK;
}

HRESULT CoInitialize(void *) {
  return FaultActive("CoInitialize") ? E_FAIL : S_OK;
}

void CoUninitialize() {}

DWORD timeGetTime() {
  return CurrentHost().Now();
}

DWORD GetCurrentDirectoryA(DWORD size, char *buffer) {
  std::string directory = Utf8ToCp932(GameDirectory()).value_or(GameDirectory());
  DWORD length = static_cast<DWORD>(directory.size());
  // The two results differ by the terminator: a directory of 10 bytes needs a buffer of 11 and
  // asks for 11 when it is smaller, but returns 10 once copied.
  if (!buffer || size < length + 1)
    return length + 1;
  directory.copy(buffer, length);
  buffer[length] = '\0';
  return length;
}

int MultiByteToWideChar(UINT, DWORD, const char *text, int length, WCHAR *wide, int wideLength) {
  if (!text)
    return 0;
  std::string bytes = length < 0 ? std::string(text) : std::string(text, length);
  std::u16string units = CodePointsToUtf16(Cp932ToCodePoints(bytes));
  // A negative length means zero-terminated text, and the terminator is then converted and counted
  // too: the text A gives 2 units, but 1 when its length is passed as 1.
  if (length < 0)
    units += u'\0';
  // Without a buffer the call only measures; with one that is too small it writes nothing and
  // returns 0.
  if (!wide || wideLength <= 0)
    return static_cast<int>(units.size());
  if (static_cast<int>(units.size()) > wideLength)
    return 0;
  units.copy(wide, units.size());
  return static_cast<int>(units.size());
}

void ResetWindowing() {
  auto &state = State();
  state.classes.clear();
  state.windows.clear();
  state.queue.clear();
  state.quitPending = false;
  state.quitCode = 0;
}
