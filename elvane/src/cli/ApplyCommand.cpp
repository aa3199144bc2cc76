#include "cli/Commands.h"
#include "cli/ExitCode.h"
#include "core/Config.h"
#include "core/Messages.h"

namespace elvane::cli
{
int runApply (Context& ctx)
{
    if (ctx.args.json.empty())
    {
        ctx.out.error (tr ("No edit file given (--json)"));
        return exitcode::usage;
    }

    std::string text, why;
    if (!readTextFile (ctx.args.json, text, why))
    {
        ctx.out.error (tr ("The edit file can't be read: {0}", { ctx.args.json }));
        return exitcode::failure;
    }
    Json edit;
    if (!parseJson (text, edit, why))
    {
        ctx.out.error (tr ("The edit file is not valid: {0}", { why }));
        return exitcode::failure;
    }
    if (!edit.is_object() || !edit.contains ("config"))
    {
        ctx.out.error (tr ("The edit file is not valid: {0}", { "it must be an object with the member `config`" }));
        return exitcode::failure;
    }
    const Json& config = edit["config"];
    if (auto shape = config::shapeError (config); !shape.empty())
    {
        ctx.out.error (tr ("The edit file is not valid: {0}", { shape }));
        return exitcode::failure;
    }

    // A track is a file of the source folder; a path that leads anywhere else would have the render read
    // (and publish) a file the user never put into the album.
    for (const auto& t : config.value ("tracks", Json::array()))
        if (const auto file = getString (t, "file"); !ctx.source.holds (file))
        {
            ctx.out.error (
                tr ("The edit file is not valid: {0}", { tr ("{0} is not a file of the album folder", { file }) }));
            return exitcode::failure;
        }

    if (!config::save (ctx.work, config, why))
    {
        ctx.out.error (tr ("Can't write the output folder: {0}", { why }));
        return exitcode::failure;
    }
    ctx.out.done();
    return exitcode::ok;
}
} // namespace elvane::cli
