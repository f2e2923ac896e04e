#include "core/function_keys.h"

#include "core/char_sets.h"
#include "core/status_line.h"
#include "core/typing.h"

namespace kolbrix {

void TypeFromSet(Context& ctx, int index) {
  TypeCharacter(ctx, kCharSets[std::size_t(ctx.state.charSet - 1)][std::size_t(index - 1)],
                /*allowWrap=*/false);
  StatusRefresh(ctx);
}

}  // namespace kolbrix
