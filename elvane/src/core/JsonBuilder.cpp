#include "core/JsonBuilder.h"

namespace elvane
{
namespace
{
/** Objects up to this size find a key by looking through their members; larger ones keep an index. */
constexpr std::size_t indexedFrom = 16;
} // namespace

Json* JsonBuilder::add (Json&& v)
{
    if (++values > maxValues)
    {
        stopped = Stop::tooMany;
        return nullptr;
    }
    if (stack.empty())
    {
        root = std::move (v);
        return &root;
    }
    Json& top = *stack.back().value;
    if (top.is_array())
    {
        auto& items = top.get_ref<Json::array_t&>();
        items.push_back (std::move (v));
        return &items.back();
    }
    *member = std::move (v);
    return member;
}

bool JsonBuilder::open (Json&& container)
{
    if ((int) stack.size() >= maxDepth)
    {
        stopped = Stop::tooDeep;
        return false;
    }
    // The container stays where it is placed: its parent only grows again once it is closed.
    Json* placed = add (std::move (container));
    if (placed == nullptr)
        return false;
    stack.push_back ({ placed, {} });
    return true;
}

bool JsonBuilder::close()
{
    stack.pop_back();
    member = nullptr;
    return true;
}

bool JsonBuilder::key (string_t& name)
{
    Open& open = stack.back();
    auto& members = open.value->get_ref<Json::object_t&>();
    // The ordered object is a vector of members; appending to it directly skips its linear search.
    auto& list = static_cast<Json::object_t::Container&> (members);
    if (open.index.empty() && list.size() >= indexedFrom)
        for (std::size_t i = 0; i < list.size(); ++i)
            open.index.emplace (list[i].first, i);

    std::size_t at = list.size();
    if (!open.index.empty())
    {
        if (const auto it = open.index.find (name); it != open.index.end())
            at = it->second;
    }
    else
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].first == name)
                at = i;
    if (at == list.size())
    {
        if (!open.index.empty())
            open.index.emplace (name, at);
        list.emplace_back (std::move (name), nullptr);
    }
    member = &list[at].second;
    return true;
}

bool JsonBuilder::parse_error (std::size_t position, const std::string&, const nlohmann::detail::exception&)
{
    stopped = Stop::syntax;
    byte = position;
    return false;
}
} // namespace elvane
