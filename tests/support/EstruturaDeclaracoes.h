#pragma once
// The structural checks of the state declaration files other than the GIA-SP, one per file, written
// from each file's layout, that every export test of the declaration runs on the bytes it got.
//
// DAPI (MG): every line ended by CR LF, of its line's width in characters (00 61, 10 45, 20 88, 21 88,
// 22 121, 27 70, 28 84, 29 75, 37 59, 99 29); line 00 first and once, "D1" at 26, the flags at 28, 40,
// 49, 50, 51 and 61 "S" or "N", the CNAE and its mark digits; line 99 last and once, counting every
// line of the file; every line with the header of line 00 (positions 3 to 25: 13 digits of the state
// registration, the reference, the last day of its month, "01"); the lines in ascending order; amounts,
// items, columns, motives and dates where the layout puts them all digits.
//
//   EXPECT_EQ(teste::ProblemasEstruturaDapi(wBytes), std::vector<std::string>{});
//
// GIA-PR: every line ended by CR LF, digits only; one record 1 of 66 characters first, then records 2
// of 36; every record with the registration, reference and GIA type ("43" or "51") of record 1; the
// number of records 2 in record 1's last two positions.
//
// GIA-RJ: every line ended by CR LF, of 850 characters, its first four the register code (0000, 0110,
// 0120, 0130, 0140 to 0200, 0210, 0220, 0230, 9999), its last five its number in the file; 0000 first
// and once, with the moment (YYYYMMDDHHMMSS), "N" and the version; 9999 last and once, its total (25
// digits) the sum of every amount the layout places in the other lines, its declarations the number of
// 0110 and its lines the file's; every 0110 followed only by its own 0120 to 0230; numeric fields
// digits, blank fields blank.
// GIA-ES (DIEF): every line ended by CR LF; register 1 "1Arquivo de carga DIEF" first and once, register D
// last and once; the registers in the order 1, 2, 3, 4, 5..., F, N, D, each at most once but register 5;
// each of its width (2: 387 and the declarant type, 3: 346, 4: 185, 5: 60, F: 159, N: 41, D: 21); every
// amount, code and date where the layout puts it all digits; register 2's month 01 to 12 and declaration
// kind 1 to 4; register 3's four closing pairs of 30 blanks and a zero amount; register 4's due dates
// zeros or a day of the month of register 2's reference; register D with as many normal registers as in
// all, no estimated or rural-producer register, and at least one for each register 2 to N of the file.
//
// GIA-RO: every line ended by CR LF; "ukqwqyt3_m" first and "yhijeqp2_k" last, each once; every other line a
// register in braces, "{" + code + fields + "}", digits only but the rectifying flags ("S" or "N") of 02
// and 90; 01 of 66 characters first and 02 of 51 second, then the 03 (a CFOP and amounts of 17), 04 (55),
// 05 (38), 06 (72), the complementary registers (three amounts and revenue codes of four) and the 90
// (42) last; 01 with a valid last day of its reference's month, 02 with the first day.
//
// DECLAN-RJ: every line ended by CR LF, of 360 characters, its first four the register code (0001,
// 0100, 0200, 0300, 0400, 0500, 9999) in that order, its last five its number in the file; 0001 first
// and 9999 last, each once, 0100 and 0200 once; 9999 with the file's lines at 35 and 356 and its
// control total (25 digits at 5) the sum of the amounts of 0200 (16 at 28), 0300 (at 26), 0400 (at 34)
// and 0500 (two at 23 and 38); numeric fields digits.
//
// DCIP (SC): every line ended by CR LF; 900 last and once, "900" and the file's lines in 7 digits;
// every other line the 9 digits of the registration (the same in all), a reference YYYYMM and its
// record code, of its record's width (040/060/080/100/140: 53; their totals 050/070/090/110/150: 35;
// 120: 97, or 99 after 201110; 160: 111; 130: 52; 170: 69), digits but the state of 120/160; each
// occurrence total right after the rows of its kind and reference, with their sum; each 130/170 after
// the 120/160 rows of its reference, with their sums.
//
// DARE-SC: every line ended by CR LF, of 250 digits but the name (21 to 130), "1" at 5, the period's
// month (01 to 12, in five digits) at 191 and a year at 196, the zero fields zeros.

#include <string>
#include <vector>

namespace escrita::teste {

std::vector<std::string> ProblemasEstruturaDapi(const std::string& prBytes);
std::vector<std::string> ProblemasEstruturaGiaPr(const std::string& prBytes);
std::vector<std::string> ProblemasEstruturaGiaRj(const std::string& prBytes);
std::vector<std::string> ProblemasEstruturaGiaEs(const std::string& prBytes);
std::vector<std::string> ProblemasEstruturaGiaRo(const std::string& prBytes);
std::vector<std::string> ProblemasEstruturaDeclanRj(const std::string& prBytes);
std::vector<std::string> ProblemasEstruturaDcip(const std::string& prBytes);
std::vector<std::string> ProblemasEstruturaDareSc(const std::string& prBytes);

}  // namespace escrita::teste
