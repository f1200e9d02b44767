// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An index from names compared without regard to letter case (Unicode simple
// case folding) to positions, for the sections and keys of a KeyValueFile.
// It finds a name without building a folded copy of it, so opening a large
// file costs no allocation per line. The names stay with their owner: every
// call takes nameOf, which gives the name at a stored position.

#include <QStringView>

#include <cstdint>
#include <vector>

class FoldedIndex {
public:
    // The position stored for a name equal to this one, or -1.
    template <typename NameOf>
    qsizetype find(QStringView name, const NameOf& nameOf) const
    {
        if (used_ == 0)
            return -1;
        return slots_[slotFor(name, hashOf(name), nameOf)].position;
    }

    // Stores position for name unless an equal name is stored already; the
    // first one stays.
    template <typename NameOf>
    void insert(QStringView name, qsizetype position, const NameOf& nameOf)
    {
        if ((used_ + 1) * 4 > slots_.size() * 3)
            rebuild(slots_.empty() ? 8 : slots_.size() * 2);
        const std::uint32_t hash = hashOf(name);
        Slot& slot = slots_[slotFor(name, hash, nameOf)];
        if (slot.position >= 0)
            return;
        // A store of 2^31 names would need a file of many gigabytes.
        slot = Slot{hash, static_cast<std::int32_t>(position)};
        ++used_;
    }

    // Room for this many names without growing.
    void reserve(qsizetype names);

    static bool equal(QStringView a, QStringView b);

private:
    // Small slots, so that a large table stays in the cache.
    struct Slot {
        std::uint32_t hash = 0;
        std::int32_t position = -1; // -1: a free slot
    };

    static std::uint32_t hashOf(QStringView name);

    // The slot holding an equal name, else the free slot where it belongs.
    template <typename NameOf>
    size_t slotFor(QStringView name, std::uint32_t hash, const NameOf& nameOf) const
    {
        const size_t mask = slots_.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot& slot = slots_[i];
            if (slot.position < 0 || (slot.hash == hash && equal(nameOf(slot.position), name)))
                return i;
        }
    }

    void rebuild(size_t slotCount);

    std::vector<Slot> slots_; // open addressing, a power of two in size, at most 3/4 full
    size_t used_ = 0;
};
