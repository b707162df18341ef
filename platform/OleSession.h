#pragma once
// OLE for the calling thread while the session lives: the shell-link
// objects of the connection shortcuts need it. Whether it could be started
// is not checked; it is ended only if it was. Linux has no OLE: nothing.
namespace platform {

class OleSession {
 public:
  OleSession();
  ~OleSession();
  OleSession(const OleSession&) = delete;
  OleSession& operator=(const OleSession&) = delete;

 private:
  bool started_ = false;
};

}  // namespace platform
