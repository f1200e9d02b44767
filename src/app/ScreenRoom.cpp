// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ScreenRoom.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

// What the window system adds around a window: borders and a title bar.
constexpr int FrameWidth = 16;
// The height holds the title bar and the bottom border together: roomFor() takes 48 - 8 = 40 from
// the top and 8 from the bottom.
constexpr int FrameHeight = 48;

constexpr QChar BreakChance(0x200B);

bool isSeparator(QChar c)
{
    return c == u'/' || c == u'\\' || c == u',' || c == u'、' || c == u'.' || c == u'_' || c == u'-' || c == u';'
        || c == u':';
}

} // namespace

QRect roomFor(const QWidget* owner)
{
    // For the 1024 x 768 fallback used when no screen is known, the result starts at (8, 40) and
    // is 1008 wide and 720 high.
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    return available.adjusted(FrameWidth / 2, FrameHeight - FrameWidth / 2, -FrameWidth / 2, -FrameWidth / 2);
}

QString breakableText(const QString& text, int longestRun)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    qsizetype at = 0;
    while (at < text.size()) {
        if (text[at].isSpace()) {
            out += text[at++];
            continue;
        }
        qsizetype end = at;
        while (end < text.size() && !text[end].isSpace())
            ++end;
        const QStringView word = QStringView(text).mid(at, end - at);
        // Short words stay as they are, separators included, so ordinary prose gets no break
        // chances.
        if (word.size() <= longestRun) {
            out += word;
        } else {
            int sinceBreak = 0;
            for (qsizetype i = 0; i < word.size(); ++i) {
                out += word[i];
                ++sinceBreak;
                const bool last = i + 1 == word.size();
                // With longestRun 4, "ab/cdefgh" gets a break after the slash and another after
                // "cdef". The count restarts at each break, and none follows the last character.
                if (!last && (isSeparator(word[i]) || sinceBreak >= longestRun)) {
                    out += BreakChance;
                    sinceBreak = 0;
                }
            }
        }
        at = end;
    }
    return out;
}

void keepOnScreen(QWidget* window, const QWidget* owner)
{
    const QRect room = roomFor(owner);
    if (window->width() > room.width() || window->height() > room.height())
        window->resize(window->size().boundedTo(room.size()));
    // A dialog not yet shown is placed over its owner when it is, inside the
    // screen; one that is up already is moved in here.
    if (!window->isVisible())
        return;
    QRect place = window->geometry();
    // right() is the last pixel inside, hence the + 1. The inner max keeps the upper bound from
    // falling below the lower one, which std::clamp requires; a window still wider than the room,
    // as a minimum size can make it, lines up with the left edge.
    place.moveLeft(std::clamp(place.left(), room.left(), std::max(room.left(), room.right() - place.width() + 1)));
    place.moveTop(std::clamp(place.top(), room.top(), std::max(room.top(), room.bottom() - place.height() + 1)));
    window->move(place.topLeft());
}
