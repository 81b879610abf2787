#pragma once
// The CFOP of an item row I (an entry's or an exit's) in SQL: its nature prefix, else the first four
// digits of its nature code (codes of seven digits carry the CFOP and a variation).

namespace escrita {

inline constexpr char cSqlCFOPItem[] =
    "coalesce(I.BDPREFIXONAT, iif(I.BDCODNAT >= 1000000, I.BDCODNAT / 1000, I.BDCODNAT))";

}  // namespace escrita
