// A preloaded library that plays a kernel refusing TIOCSTI (as with
// dev.tty.legacy_tiocsti=0): every TIOCSTI fails with EIO, every other
// ioctl goes through. The start-question tests run a program under it
// (LD_PRELOAD) to see that nothing is asked where typed keys could not go
// back.
#include <dlfcn.h>
#include <sys/ioctl.h>

#include <cerrno>

extern "C" int ioctl(int fd, unsigned long request, ...) {
  __builtin_va_list arguments;
  __builtin_va_start(arguments, request);
  void* argument = __builtin_va_arg(arguments, void*);
  __builtin_va_end(arguments);
  if (request == TIOCSTI) {
    errno = EIO;
    return -1;
  }
  using Ioctl = int (*)(int, unsigned long, ...);
  static const auto next = reinterpret_cast<Ioctl>(::dlsym(RTLD_NEXT, "ioctl"));
  return next(fd, request, argument);
}
