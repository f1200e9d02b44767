#pragma once
// Valve's text key-value format (VDF), as Steam keeps its library list in:
// "key" "value" pairs and "key" { ... } blocks. Read tolerantly: a broken
// file gives what could be read before the break.

#include <QString>

#include <vector>

struct VdfNode {
    QString key;
    QString value;                 // for a pair
    std::vector<VdfNode> children; // for a block
    bool isBlock = false;

    // The first child whose key equals key without regard to case, or nullptr.
    const VdfNode* child(const QString& key) const;
};

// The top-level entries of text. Quoted strings take the escapes \\ \" \n
// and \t; unquoted words, // comments and [$CONDITION] marks are accepted.
std::vector<VdfNode> readVdf(const QString& text);
