#include "engine/core/ThreadCLocale.h"

#include <locale.h>

namespace engine {

ThreadCLocale::ThreadCLocale() {
    locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    if (!c) return;  // out of memory: the thread stays as it was
    own_ = c;
    before_ = uselocale(c);
}

ThreadCLocale::~ThreadCLocale() {
    if (!own_) return;
    uselocale(static_cast<locale_t>(before_));
    freelocale(static_cast<locale_t>(own_));
}

}  // namespace engine
