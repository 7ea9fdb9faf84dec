// The one place libxcb is looked up.
#include "XcbLibrary.h"

#include <QLibrary>

namespace {

template <class Function> Function Resolve(const char* name) {
    // Major version 1 makes Qt look for libxcb.so.1 on Linux, so the unversioned development link
    // need not be installed.
    return reinterpret_cast<Function>(QLibrary::resolve(QStringLiteral("xcb"), 1, name));
}

} // namespace

const XcbLibrary& Xcb() {
    // Initialised under the language's lock, so threads may race to the first call; values follow
    // the fields' declared order.
    static const XcbLibrary xcb{
        Resolve<decltype(XcbLibrary::connect)>("xcb_connect"),
        Resolve<decltype(XcbLibrary::connectionHasError)>("xcb_connection_has_error"),
        Resolve<decltype(XcbLibrary::disconnect)>("xcb_disconnect")};
    return xcb;
}
