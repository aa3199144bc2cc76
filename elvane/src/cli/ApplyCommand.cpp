#include "cli/Commands.h"
#include "cli/ExitCode.h"
#include "core/Config.h"
#include "core/Messages.h"
#include "protocol/Commands.h"
#include "protocol/ConfigSchema.h"

#include <set>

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
    if (!readJsonText (ctx.args.json, text, why))
    {
        ctx.out.error (tr ("The edit file can't be read: {0}", { why }));
        return exitcode::failure;
    }
    Json edit;
    if (!parseJson (text, edit, why, ctx.args.json))
    {
        ctx.out.error (tr ("The edit file is not valid: {0}", { why }));
        return exitcode::failure;
    }
    if (!edit.is_object() || !edit.contains (protocol::editFileConfig))
    {
        ctx.out.error (tr ("The edit file is not valid: {0}", { "it must be an object with the member `config`" }));
        return exitcode::failure;
    }
    const Json& config = edit[protocol::editFileConfig];
    if (auto shape = config::shapeError (config); !shape.empty())
    {
        ctx.out.error (tr ("The edit file is not valid: {0}", { shape }));
        return exitcode::failure;
    }

    // A track is a file of the source folder; a path that leads anywhere else would have the render read
    // (and publish) a file the user never put into the album.
    // And a track names each file once: a file named twice would play twice in every demo.
    std::set<std::string> named;
    for (const auto& t : config.value (protocol::key::tracks, Json::array()))
    {
        const auto file = getString (t, protocol::key::file);
        if (!ctx.source.holds (file))
        {
            ctx.out.error (
                tr ("The edit file is not valid: {0}", { tr ("{0} is not a file of the album folder", { file }) }));
            return exitcode::failure;
        }
        if (!named.insert (file).second)
        {
            ctx.out.error (
                tr ("The edit file is not valid: {0}", { tr ("{0} is named by more than one track", { file }) }));
            return exitcode::failure;
        }
    }

    std::string note;
    if (!config::save (ctx.work, config, why, note))
    {
        ctx.out.error (why);
        return exitcode::failure;
    }
    if (!note.empty())
        ctx.out.warning (note);
    ctx.out.done();
    return exitcode::ok;
}
} // namespace elvane::cli
