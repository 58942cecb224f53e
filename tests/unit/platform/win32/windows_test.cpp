/*
 * Drives the windowing, message box and keyboard calls against a HeadlessHost, which supplies
 * focus, key states and box answers in place of a desktop. The fixture makes one window whose
 * procedure records what it receives and then hands it to the default handling. Tests post or
 * trigger something, pump it if needed, and compare the record.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/dinput.h"
#include "platform/faults.h"
#include "platform/headless/headless_host.h"
#include "platform/win32.h"

namespace {

// A window procedure is a plain function with no object behind it, so the record is shared and
// SetUp has to empty it.
std::vector<MSG> received;

// Records before passing on, so a message sent from within the default handling lands after the
// one that caused it.
LRESULT RecordingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  received.push_back({window, message, wParam, lParam});
  return DefWindowProcA(window, message, wParam, lParam);
}

class MessagesTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetWindowing();
    ClearFaults();
    received.clear();
    InstallHost(&host);
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = RecordingProcedure;
    windowClass.lpszClassName = "test";
    ASSERT_NE(RegisterClassA(&windowClass), 0);
    window = CreateWindowExA(0, "test", "title", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr,
                             ProgramInstance(), nullptr);
    ASSERT_NE(window, nullptr);
  }
  void TearDown() override { ResetWindowing(); }
  HeadlessHost host;
  HWND window = nullptr;
};

TEST_F(MessagesTest, ShowingTheWindowActivatesItAtOnce) {
  ShowWindow(window, SW_SHOW);
  // One message in total, so creating the window sent nothing to the procedure.
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].message, WM_ACTIVATE);
  EXPECT_EQ(LOWORD(received[0].wParam), WA_ACTIVE);
}

TEST_F(MessagesTest, QuitComesAfterTheWaitingMessagesAndRunsNoIdle) {
  int idles = 0;
  host.onIdle = [&] { ++idles; };
  PostMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(10, 20));
  PostQuitMessage(0);
  MSG message;
  ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.message, WM_MOUSEMOVE);
  ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.message, WM_QUIT);
  // Neither peek that returned a message counted as idle; the next one, finding nothing, runs the
  // hook once.
  EXPECT_EQ(idles, 0);
  EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(idles, 1);
}

TEST_F(MessagesTest, CloseRequestDestroysTheWindowThroughDefaultHandling) {
  PostMessageA(window, WM_CLOSE, 0, 0);
  MSG message;
  ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
  DispatchMessageA(&message);
  // WM_CLOSE is recorded first; its default handling then destroys the window, which sends the
  // second. With the window gone, posting to it fails.
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[1].message, WM_DESTROY);
  EXPECT_FALSE(PostToMainWindow(WM_MOUSEMOVE, 0, 0));
}

TEST_F(MessagesTest, MessageBoxTakesTheActivationAwayWhileOpen) {
  // The answer has to be queued before the box opens, or the call throws as in the next test.
  host.answers.push_back(IDCANCEL);
  EXPECT_EQ(MessageBoxA(window, "text", "caption", MB_OKCANCEL), IDCANCEL);
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(LOWORD(received[0].wParam), WA_INACTIVE);
  EXPECT_EQ(LOWORD(received[1].wParam), WA_ACTIVE);
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_TRUE(host.boxes[0].owned);
  EXPECT_EQ(MessageBoxA(nullptr, "alone", "caption", MB_OK), IDOK);
  EXPECT_FALSE(host.boxes[1].owned);
  // A box without an owner leaves the window's activation alone, so the count stays at two.
  EXPECT_EQ(received.size(), 2u);
}

TEST_F(MessagesTest, OkCancelBoxWithoutAnAnswerAborts) {
  EXPECT_THROW(MessageBoxA(window, "text", "caption", MB_OKCANCEL), NoQueuedAnswer);
}

TEST_F(MessagesTest, KeyboardReadsOnlyWhileAcquiredAndFocused) {
  void *object = nullptr;
  ASSERT_EQ(DirectInput8Create(ProgramInstance(), DIRECTINPUT_VERSION, IID_IDirectInput8A, &object,
                               nullptr),
            DI_OK);
  auto *input = static_cast<IDirectInput8A *>(object);
  IDirectInputDevice8A *device = nullptr;
  ASSERT_EQ(input->CreateDevice(GUID_SysKeyboard, &device, nullptr), DI_OK);
  ASSERT_EQ(device->SetDataFormat(&c_dfDIKeyboard), DI_OK);
  BYTE keys[256];
  EXPECT_NE(device->GetDeviceState(256, keys), DI_OK);
  device->Acquire();
  host.keys[DIK_RETURN] = 0x80;
  ASSERT_EQ(device->GetDeviceState(256, keys), DI_OK);
  EXPECT_EQ(keys[DIK_RETURN], 0x80);
  // Losing focus drops the acquisition, so getting focus back is not enough and a new Acquire is
  // needed.
  host.focus = false;
  EXPECT_NE(device->GetDeviceState(256, keys), DI_OK);
  host.focus = true;
  EXPECT_NE(device->GetDeviceState(256, keys), DI_OK) << "focus lost unacquires";
  device->Acquire();
  // The device is acquired and focused again, so this failure comes from the fault alone. SetUp
  // clears faults for the next fixture test.
  SetFault("GetDeviceState", true);
  EXPECT_NE(device->GetDeviceState(256, keys), DI_OK);
  device->Release();
  input->Release();
}

TEST(Clock, WideNamesAreConvertedFromShiftJis) {
  WCHAR wide[260];
  // Bytes 94 92 are one Shift_JIS character, so the text is 5 + 1 + 4 = 10 units; a length of -1
  // also converts the terminator, making 11.
  ASSERT_EQ(MultiByteToWideChar(CP_ACP, 0, "midi\\\x94\x92.mid", -1, wide, 260), 11);
  EXPECT_EQ(std::u16string(wide), u"midi\\白.mid");
}

} // namespace
