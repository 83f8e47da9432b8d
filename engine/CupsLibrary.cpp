#include "CupsLibrary.h"

#include <dlfcn.h>

namespace engine {
namespace {

template <typename F>
bool Resolve(void* library, const char* name, F& function) {
    function = reinterpret_cast<F>(::dlsym(library, name));
    return function != nullptr;
}

}  // namespace

const TCupsLibrary& CupsLibrary() {
    static const TCupsLibrary cups = [] {
        TCupsLibrary loaded;
        void* library = ::dlopen("libcups.so.2", RTLD_LAZY | RTLD_LOCAL);
        const bool usable = library && Resolve(library, "cupsAddOption", loaded.addOption) &&
                            Resolve(library, "cupsPrintFile", loaded.printFile) &&
                            Resolve(library, "cupsLastErrorString", loaded.lastErrorString) &&
                            Resolve(library, "cupsFreeOptions", loaded.freeOptions) &&
                            Resolve(library, "cupsServer", loaded.server) &&
                            Resolve(library, "ippPort", loaded.port) &&
                            Resolve(library, "httpConnect2", loaded.connect) &&
                            Resolve(library, "httpSetTimeout", loaded.setTimeout) &&
                            Resolve(library, "httpClose", loaded.close) &&
                            Resolve(library, "ippNewRequest", loaded.newRequest) &&
                            Resolve(library, "cupsDoRequest", loaded.doRequest) &&
                            Resolve(library, "ippDelete", loaded.deleteMessage);
        if (!usable) {
            const char* error = ::dlerror();
            loaded.fault = QString::fromLocal8Bit(error ? error : "libcups.so.2 is not usable");
        }
        return loaded;
    }();
    return cups;
}

}  // namespace engine
