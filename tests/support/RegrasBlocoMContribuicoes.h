#pragma once
// The cross-register rules the official validator applies to block M of an EFD Contribuições file,
// written from the layout's field rules, for the tests that export an assessment:
// - M100/M500: the base is the sum of its M105/M505 credit bases; the credit is base x rate / 100
//   (plus quantity x rate per unit); available = credit + increases - reductions - deferred; the
//   credit used is at most the available one (all of it with indicator 0, less with 1); balance =
//   available - used;
// - M105/M505: non-cumulative base = total base - cumulative base; the credit base is at most the
//   non-cumulative one; the CST links to the credit type of its M100 (1xx taxed home market, 2xx
//   not taxed, 3xx exports);
// - M210/M610 (layout of 2019 on): adjusted base = base + increases - reductions; contribution =
//   adjusted base x rate / 100 (plus quantity x rate per unit); contribution of the period =
//   contribution + increases - reductions - deferred + earlier deferred now due;
// - M200/M600: the non-cumulative and cumulative totals are the sums of their M210/M610 codes; the
//   credits discounted are the sum of the M100/M500 credits used; each due field follows from
//   the ones before it;
// - M400/M800: the total is the sum of its M410/M810 lines, each with a nature of revenue;
// - 1100/1500: total credit = credit of the period + credit from outside; available = total - used,
//   refunded and compensated in earlier periods; final balance = available - every use of this
//   period; and (with 0000 in the text) M200/M600 field 04 is the use this period of the credits of
//   earlier periods (field 13 of their 1100/1500);
// - withholdings: 1300/1700 balance = withheld - deducted - refunded - compensated, never negative;
//   a control of the file's own period per nature withheld in its F600, with their amount; the
//   withholdings M200/M600 deduct (06 + 10) at most what their 1300/1700 deducted (05) and at least
//   what those of the file's own period of receipt deducted; no due
//   field (08, 12) negative.
//
//   EXPECT_EQ(teste::ProblemasRegrasBlocoM(wBytes), std::vector<std::string>{});

#include <string>
#include <vector>

namespace escrita::teste {

// The rules broken, one line each ("M200 campo 02 = 16,50, soma dos M210 = 17,00"); empty when the
// block keeps them all.
std::vector<std::string> ProblemasRegrasBlocoM(const std::string& prBytes);

}  // namespace escrita::teste
