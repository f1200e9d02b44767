/*
 * Computes a 64-bit hash of a byte string, with one routine each for 0 to 16, 17 to 32 and 33 to
 * 64 bytes and a block loop for longer input. The short routines load from both ends and let the
 * loads overlap, so every byte counts without a loop over a tail. All sums and products are
 * unsigned and wrap modulo 2^64, which the result relies on. No state outlives a call. The
 * constants, rotations and order of steps are all part of the hash's definition, so changing one
 * changes the values.
 */
#include "gamedata/CityHash.h"

#include <cstring>
#include <utility>

namespace {

using u64 = std::uint64_t;
using u32 = std::uint32_t;

// All four are odd, so multiplying by one modulo 2^64 keeps different values different.
constexpr u64 k0 = 0xc3a5c85c97cb3127ULL;
constexpr u64 k1 = 0xb492b66fbe98f273ULL;
constexpr u64 k2 = 0x9ae16a3b2f90404fULL;
constexpr u64 k3 = 0xc949d7c7509e6557ULL;

// The hash is defined on little-endian loads; every platform we build for is
// little-endian, and memcpy keeps unaligned loads legal.
u64 fetch64(const char* p)
{
    u64 value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

u32 fetch32(const char* p)
{
    u32 value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

u64 rotate(u64 value, int shift)
{
    // Rotates to the right. A shift of 0 is handled apart because the other half would then shift
    // by 64, which is undefined for a 64-bit value.
    return shift == 0 ? value : (value >> shift) | (value << (64 - shift));
}

u64 shiftMix(u64 value)
{
    // Folds the top 17 bits into the lowest 17. Multiplication carries only upwards, so without
    // this the high bits would not reach the low ones.
    return value ^ (value >> 47);
}

u64 hashLen16(u64 low, u64 high)
{
    constexpr u64 mul = 0x9ddfea08eb382d69ULL;
    // Not symmetric: high is mixed in a second time below, so the arguments must not be swapped.
    u64 a = (low ^ high) * mul;
    a ^= a >> 47;
    u64 b = (high ^ a) * mul;
    b ^= b >> 47;
    return b * mul;
}

u64 hashLen0to16(const char* s, std::size_t len)
{
    if (len > 8) {
        const u64 a = fetch64(s);
        // For 9 bytes the loads start at 0 and 1 and share 7 bytes; for 16 they just meet.
        const u64 b = fetch64(s + len - 8);
        // len is 9..16 here, so the rotation is never by 0 or 64.
        return hashLen16(a, rotate(b + len, static_cast<int>(len))) ^ b;
    }
    if (len >= 4) {
        // Held in 64 bits so that the shift by 3 loses nothing. For 4 bytes both loads read the
        // same ones.
        const u64 a = fetch32(s);
        return hashLen16(len + (a << 3), fetch32(s + len - 4));
    }
    if (len > 0) {
        // The casts keep a byte of 0x80 or more from being sign-extended where char is signed.
        // With one byte, all three reads give that byte.
        const auto a = static_cast<unsigned char>(s[0]);
        const auto b = static_cast<unsigned char>(s[len >> 1]);
        const auto c = static_cast<unsigned char>(s[len - 1]);
        const u32 y = static_cast<u32>(a) + (static_cast<u32>(b) << 8);
        const u32 z = static_cast<u32>(len) + (static_cast<u32>(c) << 2);
        return shiftMix(y * k2 ^ z * k3) * k2;
    }
    return k2;
}

u64 hashLen17to32(const char* s, std::size_t len)
{
    const u64 a = fetch64(s) * k1;
    const u64 b = fetch64(s + 8);
    const u64 c = fetch64(s + len - 8) * k2;
    const u64 d = fetch64(s + len - 16) * k0;
    return hashLen16(rotate(a - b, 43) + rotate(c, 30) + d, a + rotate(b ^ k3, 20) - c + len);
}

std::pair<u64, u64> weakHashLen32WithSeeds(u64 w, u64 x, u64 y, u64 z, u64 a, u64 b)
{
    a += w;
    b = rotate(b + a + z, 21);
    const u64 c = a;
    a += x;
    a += y;
    b += rotate(a, 44);
    return {a + z, b + c};
}

std::pair<u64, u64> weakHashLen32WithSeeds(const char* s, u64 a, u64 b)
{
    return weakHashLen32WithSeeds(fetch64(s), fetch64(s + 8), fetch64(s + 16), fetch64(s + 24), a, b);
}

u64 hashLen33to64(const char* s, std::size_t len)
{
    // First half: the leading 32 bytes, giving vf and vs. The second half does the same over the
    // last 32 bytes and reuses a, b, c and z, so vf and vs must be taken before it starts. For 33
    // bytes the halves share 31.
    u64 z = fetch64(s + 24);
    u64 a = fetch64(s) + (len + fetch64(s + len - 16)) * k0;
    u64 b = rotate(a + z, 52);
    u64 c = rotate(a, 37);
    a += fetch64(s + 8);
    c += rotate(a, 7);
    a += fetch64(s + 16);
    const u64 vf = a + z;
    const u64 vs = b + rotate(a, 31) + c;
    a = fetch64(s + 16) + fetch64(s + len - 32);
    z = fetch64(s + len - 8);
    b = rotate(a + z, 52);
    c = rotate(a, 37);
    a += fetch64(s + len - 24);
    c += rotate(a, 7);
    a += fetch64(s + len - 16);
    const u64 wf = a + z;
    const u64 ws = b + rotate(a, 31) + c;
    const u64 r = shiftMix((vf + ws) * k2 + (wf + vs) * k0);
    return shiftMix(r * k0 + vs) * k2;
}

} // namespace

std::uint64_t cityHash64(QByteArrayView bytes)
{
    const char* s = bytes.data();
    std::size_t len = static_cast<std::size_t>(bytes.size());
    // The tests must run upwards: each routine counts back from the end, and a shorter input would
    // make it read before the start.
    if (len <= 16)
        return hashLen0to16(s, len);
    if (len <= 32)
        return hashLen17to32(s, len);
    if (len <= 64)
        return hashLen33to64(s, len);

    // Longer inputs: the last 64 bytes seed 56 bytes of state, then every
    // 64-byte block from the start (the last one overlapping) is mixed in.
    // This is the long form of 1.0.3; 1.0.2 and earlier began differently.
    u64 x = fetch64(s + len - 40);
    u64 y = fetch64(s + len - 16) + fetch64(s + len - 56);
    u64 z = hashLen16(fetch64(s + len - 48) + len, fetch64(s + len - 24));
    // These seeds use the true length, so len may be rounded only after them.
    std::pair<u64, u64> v = weakHashLen32WithSeeds(s + len - 64, len, z);
    std::pair<u64, u64> w = weakHashLen32WithSeeds(s + len - 32, y + k1, x);
    x = x * k1 + fetch64(s);

    // 65 and 128 both give 64, one pass; 129 gives 128, two passes. The 1 to 64 bytes left over
    // are not reached by the loop, but the seeding above has already read them.
    len = (len - 1) & ~static_cast<std::size_t>(63);
    do {
        x = rotate(x + y + v.first + fetch64(s + 8), 37) * k1;
        y = rotate(y + v.second + fetch64(s + 48), 42) * k1;
        x ^= w.second;
        y += v.first + fetch64(s + 40);
        z = rotate(z + w.first, 33) * k1;
        // v must be renewed before w, since it takes the old w.first; w then takes the new z and
        // y.
        v = weakHashLen32WithSeeds(s, v.second * k1, x + w.first);
        w = weakHashLen32WithSeeds(s + 32, z + w.second, y + fetch64(s + 16));
        std::swap(z, x);
        s += 64;
        len -= 64;
    } while (len != 0);
    return hashLen16(hashLen16(v.first, w.first) + shiftMix(y) * k1 + z, hashLen16(v.second, w.second) + x);
}
