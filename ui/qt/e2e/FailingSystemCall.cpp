// Preloaded into the program by the end-to-end test: the system call that TIKOMER_FAILING_CALL
// names fails as when the process has run out of file descriptors; every other call goes through.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <sys/socket.h>
#include <sys/timerfd.h>

namespace {

bool Fails(const char* call) {
    const char* failing = std::getenv("TIKOMER_FAILING_CALL");
    return failing != nullptr && std::strcmp(failing, call) == 0;
}

template <typename TFunction> TFunction* Real(const char* name) {
    return reinterpret_cast<TFunction*>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" int timerfd_create(int clockId, int flags) noexcept {
    if (Fails("timerfd_create")) {
        errno = EMFILE;
        return -1;
    }
    return Real<int(int, int)>("timerfd_create")(clockId, flags);
}

extern "C" int socketpair(int domain, int type, int protocol, int descriptors[2]) noexcept {
    if (Fails("socketpair")) {
        errno = EMFILE;
        return -1;
    }
    return Real<int(int, int, int, int*)>("socketpair")(domain, type, protocol, descriptors);
}
