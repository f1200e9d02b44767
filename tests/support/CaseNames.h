// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Parameterised tests named by their cases' labels (what the case's PrintTo
// writes) instead of their index, so that a result file names the case that
// failed: INSTANTIATE_TEST_SUITE_P(Table, Suite, Values(...), ByLabel()).

#include <QList>
#include <QString>

#include <gtest/gtest.h>

#include <string>

// The label as a test name: ASCII letters and digits stay, any other
// character becomes 'u' and its code point in hex, and every run of
// punctuation and spaces becomes one '_' (none at either end). Where the signs
// are what tells the cases apart (a table of numbers), spellSigns writes
// - + $ . as minus, plus, dollar, dot instead.
inline std::string testNameOf(const std::string& label, bool spellSigns = false)
{
    std::string name;
    bool gap = false;
    const auto append = [&](const std::string& word) {
        if (gap && !name.empty())
            name += '_';
        name += word;
        gap = false;
    };
    for (const char32_t c : QString::fromStdString(label).toUcs4()) {
        if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9'))
            append(std::string(1, static_cast<char>(c)));
        else if (spellSigns && (c == U'-' || c == U'+' || c == U'$' || c == U'.'))
            append(c == U'-' ? "_minus_" : c == U'+' ? "_plus_" : c == U'$' ? "_dollar_" : "_dot_");
        else if (c > 0x7f)
            append((QStringLiteral("u") + QString::number(static_cast<uint>(c), 16).toUpper()).toStdString());
        else
            gap = true;
    }
    // The spelt signs may leave doubled or outer underscores.
    std::string tidy;
    for (const char c : name) {
        if (c != '_' || (!tidy.empty() && tidy.back() != '_'))
            tidy += c;
    }
    while (!tidy.empty() && tidy.back() == '_')
        tidy.pop_back();
    return tidy.empty() ? std::string("empty") : tidy;
}

struct ByLabel {
    bool spellSigns = false;

    template <typename Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& info) const
    {
        return testNameOf(::testing::PrintToString(info.param), spellSigns);
    }
};
