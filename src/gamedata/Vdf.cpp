/*
 * Turns VDF text into a tree of VdfNode in a single pass and never reports an error. readVdf asks
 * a reader for the entries at depth 0, and a block with a key or without calls entries again one
 * level deeper. These calls share one read position, so a nested call stops just past its closing
 * brace, or at the end of the text, and its caller carries on from there. child then searches one
 * level of the finished tree.
 */
#include "gamedata/Vdf.h"

namespace {

class VdfReader {
public:
    explicit VdfReader(const QString& text)
        : text_(text)
    {
    }

    // The entries up to a closing brace (which is taken) or the end. Depth
    // is bounded, so a file of nothing but braces cannot exhaust the stack.
    std::vector<VdfNode> entries(int depth)
    {
        std::vector<VdfNode> nodes;
        for (;;) {
            skipBlanks();
            if (atEnd())
                return nodes;
            const QChar c = text_[pos_];
            if (c == u'}') {
                ++pos_;
                if (depth > 0)
                    return nodes;
                continue; // a stray brace at the top
            }
            if (c == u'{') {
                // A block without a key: read it and keep nothing of it.
                ++pos_;
                if (depth < MaxDepth)
                    entries(depth + 1);
                continue;
            }
            // Here the character is neither a blank nor a brace, so token() takes at least one
            // character and the loop cannot stall.
            VdfNode node;
            node.key = token();
            skipBlanks();
            if (atEnd()) {
                nodes.push_back(std::move(node));
                return nodes;
            }
            // A key right before a closing brace keeps an empty value; the brace is left for the
            // next round, which deals with it as the end of this level.
            if (text_[pos_] == u'{') {
                ++pos_;
                node.isBlock = true;
                if (depth < MaxDepth)
                    node.children = entries(depth + 1);
            } else if (text_[pos_] != u'}') {
                node.value = token();
            }
            nodes.push_back(std::move(node));
        }
    }

private:
    static constexpr int MaxDepth = 64;

    bool atEnd() const { return pos_ >= text_.size(); }

    // Blanks, // comments and [$WIN32]-style conditions.
    void skipBlanks()
    {
        while (!atEnd()) {
            const QChar c = text_[pos_];
            if (c.isSpace()) {
                ++pos_;
            } else if (c == u'/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == u'/') {
                while (!atEnd() && text_[pos_] != u'\n')
                    ++pos_;
            } else if (c == u'[') {
                // A condition left open ends at the line break, so it cannot swallow the entries
                // on later lines.
                while (!atEnd() && text_[pos_] != u']' && text_[pos_] != u'\n')
                    ++pos_;
                if (!atEnd() && text_[pos_] == u']')
                    ++pos_;
            } else {
                return;
            }
        }
    }

    QString token()
    {
        QString out;
        if (text_[pos_] == u'"') {
            ++pos_;
            while (!atEnd() && text_[pos_] != u'"') {
                QChar c = text_[pos_++];
                if (c == u'\\' && !atEnd()) {
                    const QChar next = text_[pos_++];
                    c = next == u'n' ? QChar(u'\n') : next == u't' ? QChar(u'\t') : next;
                }
                out += c;
            }
            if (!atEnd())
                ++pos_; // the closing quote
            return out;
        }
        while (!atEnd()) {
            const QChar c = text_[pos_];
            if (c.isSpace() || c == u'{' || c == u'}' || c == u'"')
                break;
            out += c;
            ++pos_;
        }
        return out;
    }

    const QString& text_;
    qsizetype pos_ = 0;
};

} // namespace

// The result points into children and must not be used once that vector changes.
const VdfNode* VdfNode::child(const QString& wanted) const
{
    for (const VdfNode& node : children) {
        if (node.key.compare(wanted, Qt::CaseInsensitive) == 0)
            return &node;
    }
    return nullptr;
}

std::vector<VdfNode> readVdf(const QString& text)
{
    return VdfReader(text).entries(0);
}
