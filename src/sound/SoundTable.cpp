#include "sound/SoundTable.h"

namespace crewcall {

const SoundTable& Sounds() {
    // Built once, thread-safely, on first use; destroyed with the other statics at exit.
    static const SoundTable table;
    return table;
}

}  // namespace crewcall
