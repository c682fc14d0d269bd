/*
 * Holds the single process-wide BuildOptions, built on first use with the README path defaulted to
 * DATABUILDER_README.
 */
#include "BuildOptions.h"

namespace databuilder
{

BuildOptions& buildOptions()
{
    static BuildOptions options = []()
    {
        BuildOptions defaults;
        defaults.readmePath = DATABUILDER_README;
        return defaults;
    }();
    return options;
}

} // namespace databuilder
