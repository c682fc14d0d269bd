#include "BuildOptions.h"

namespace databuilder
{

BuildOptions& buildOptions()
{
    static BuildOptions options;
    return options;
}

} // namespace databuilder
