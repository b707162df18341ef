#pragma once
// The calls that SendCall has handed to a window's thread and that have not
// been taken yet, for the whole process.
//
// Why a table: any process of the desktop can send our windows any message
// number with any wParam and lParam, so the call message cannot carry the
// call's address. It carries a key instead, and the window's thread runs
// only a call that it finds in this table under that key and for that very
// window. A made-up key finds nothing and does nothing; a key that came
// from another window finds nothing either.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>

namespace platform::win32 {

class PendingCalls {
 public:
  using Key = WPARAM;

  // Enters `call` (which must outlive its entry) for `window`; gives the
  // key that the call message carries.
  Key Enter(HWND window, const std::function<void()>& call);
  // Takes the call entered under `key` for `window` out of the table;
  // nullptr when there is none.
  const std::function<void()>* Take(HWND window, Key key);
  // Removes the entry of `key`, if it is still there. True when the call
  // had been taken (and so has run), false when it never reached its window.
  bool Withdraw(Key key);

 private:
  struct Entry {
    HWND window;
    const std::function<void()>* call;
  };
  std::mutex mutex_;
  std::map<Key, Entry> entries_;
  Key last_ = 0;
};

// The table of this process.
PendingCalls& ProcessPendingCalls();

}  // namespace platform::win32
