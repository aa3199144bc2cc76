/*
 * Builds the credits screen from a caption, a short rule under it when the caption has no mark,
 * and the credit lines as rows. All rows are lettered at the origin and measured first, because a
 * group's top edge depends on the summed height of its rows. A second pass shifts each row to its
 * place and moves its sprites, with their entrance delays, into the list the finished card is made
 * from.
 */
#include "video/cards/CardBuild.h"

#include <algorithm>
#include <cmath>

namespace elvane::video::cards
{
namespace
{
// The rows have 960 - 260 = 700 px of height to share.
constexpr double listTop = 260, listBottom = 960, gutter = 28;
constexpr size_t oneGroup = 10;
constexpr double largestName = 50, smallestName = 20;
} // namespace

std::unique_ptr<Card> makeCreditsCard (const CardBuild& b)
{
    const auto& k = b.look;
    const auto& lines = b.in.credits;
    std::vector<Element> parts;
    auto head = b.caption ("CREDITS", frame::width / 2, frame::top + 10, 0.5, 24, frame::width - 2 * frame::side);
    const double ruleY = std::round (frame::top + 10 + head.h + 22);
    parts.push_back ({ std::move (head.sprite), 0.1, 14 });
    // A caption in a mark of its own needs no rule under it.
    if (k.type.captionMark == CardType::Mark::none)
        parts.push_back ({ shapeSprite (frame::width / 2 - 28,
                                        ruleY,
                                        56,
                                        3,
                                        [&] (cairo_t* cr)
                                        {
                                            k.accent.apply (cr);
                                            cairo_rectangle (cr, frame::width / 2 - 28, ruleY, 56, 3);
                                            cairo_fill (cr);
                                        }),
                           0.15,
                           0 });

    // One group of "role | name" rows centred on the screen, or two groups side by side for long lists.
    const size_t n = lines.size();
    const int groups = n <= oneGroup ? 1 : 2;
    // Rounded up, so the first group takes the odd line: 11 lines become 6 and 5.
    const size_t perGroup = (n + groups - 1) / std::max<size_t> (1, groups);
    const double room = listBottom - listTop;
    // A name takes 42% of its row's share of the height: 10 rows give 700 / 10 * 0.42 = 29.4 px,
    // while 5 rows would give 58.8 and are held to 50. The inner max avoids a division by zero
    // when there are no credits.
    const double nameSize = std::clamp (room / std::max<size_t> (1, perGroup) * 0.42, smallestName, largestName);
    const double roleSize = nameSize * 0.66;
    const double groupW = (frame::width - 2 * frame::side) / groups;
    const double roleW = groupW * 0.36, nameW = groupW * 0.5;
    // A few lines may each wrap once (a long list of names); a long list keeps one line each.
    const int nameLines = perGroup <= 5 ? 3 : 1;

    struct Row
    {
        TextBox role, name;
        double h = 0;
    };
    std::vector<Row> rows;
    for (const auto& c : lines)
    {
        Row r;
        // A line without a role is centred on the group and may use nearly its whole width.
        auto ns = k.display (nameSize, k.ink, c.role.empty() ? groupW - 40 : nameW, nameLines);
        if (!c.role.empty())
        {
            auto rs = k.style (roleSize, false, k.muted, roleW, 1);
            r.role = b.line (c.role, rs, 0, 0, 1, roleSize * 0.7);
        }
        r.name = b.line (c.name, ns, 0, 0, c.role.empty() ? 0.5 : 0, nameSize * 0.7);
        r.h = std::max (r.name.h, r.role.h) + nameSize * 0.55;
        rows.push_back (std::move (r));
    }
    // Long lists get a smaller step, so even the last row starts at least 0.05 before
    // maxEntranceDelay.
    const double stagger = n > 1 ? std::min (0.09, (maxEntranceDelay - 0.3) / (n - 1)) : 0;
    for (int g = 0; g < groups; ++g)
    {
        const size_t from = g * perGroup, to = std::min (n, from + perGroup);
        double total = 0;
        for (size_t i = from; i < to; ++i)
            total += rows[i].h;
        const double centre = frame::side + groupW * (g + 0.5);
        // A short group sits a little above the middle: 300 px of rows leave 400, so they start
        // 200 * 0.85 = 170 px below listTop. The max keeps an overfull group from starting above
        // it.
        double y = std::round (listTop + std::max (0.0, (room - total) / 2) * 0.85);
        for (size_t i = from; i < to; ++i)
        {
            Row& r = rows[i];
            // The index runs on through both groups, so the second group enters after the first.
            const double delay = 0.25 + stagger * (double) i;
            // The role's baseline meets the name's first line.
            const double nameTop = y, roleTop = y + (r.name.size - r.role.size) * 0.78;
            if (r.role.sprite)
            {
                // Roles end half a gutter left of the centre and names start half a gutter right
                // of it.
                r.role.sprite.x += centre - gutter / 2;
                r.role.sprite.y += roleTop;
                parts.push_back ({ std::move (r.role.sprite), delay, 12 });
                r.name.sprite.x += centre + gutter / 2;
            }
            else
                r.name.sprite.x += centre;
            r.name.sprite.y += nameTop;
            parts.push_back ({ std::move (r.name.sprite), delay, 12 });
            y += r.h;
        }
    }
    return std::make_unique<ElementCard> (CardKind::credits, std::move (parts));
}
} // namespace elvane::video::cards
